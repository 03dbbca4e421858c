#include "platform/physics/contact_tracker.hpp"

#include <algorithm>
#include <numeric>

#include "platform/physics/collider.hpp"
#include "platform/physics/contact_delivery.hpp"

namespace ft::physics_detail {
namespace {

uint64_t KeyOf(ObjectId a, ObjectId b) {
    return (static_cast<uint64_t>(a.index) << 32) | b.index;
}

// Forgets of one step that scan every pair before the pairs get an index by b.
constexpr int kScansBeforeIndex = 4;

Collider* Find(ObjectId id) {
    return static_cast<Collider*>(Object::Resolve(id));
}

}  // namespace

ContactTracker::ContactTracker() {
    constexpr size_t kPairs = 4096;
    previous_.reserve(kPairs);
    current_.reserve(kPairs);
    ended_.reserve(kPairs / 4);
    entering_.reserve(kPairs / 4);
    contacts_.reserve(kPairs);
    byB_.reserve(kPairs);
}

void ContactTracker::Begin() {
    current_.clear();
}

void ContactTracker::Touch(const Collider& a, const Collider& b, bool trigger, int source) {
    ObjectId ia = a.id(), ib = b.id();
    if (ia == ib) return;
    if (ib.index < ia.index) std::swap(ia, ib);
    current_.push_back({KeyOf(ia, ib), ia, ib, source, trigger, false, 0, false});
}

void ContactTracker::Dispatch(ContactSource& source) {
    // Pairs a Forget ended since the last step must not read as continuing into this one.
    if (busy_ == 0) Compact();
    SortAndMerge();
    Diff();
    // From here on previous_ holds the pairs touching now; Forget works on it during callbacks.
    previous_.swap(current_);
    byBBuilt_ = false;
    scansSinceChange_ = 0;
    PrepareEnters(source);
    ++busy_;
    DeliverExits(source);
    DeliverEnters(source);
    DeliverStays(source);
    if (--busy_ == 0) Compact();
}

void ContactTracker::SortAndMerge() {
    // The dispatcher lists manifolds in a stable order, so this is mostly an already sorted run.
    std::sort(current_.begin(), current_.end(), [](const Pair& x, const Pair& y) { return x.key < y.key; });
    // A body made of several shapes can touch through more than one manifold: one pair each.
    auto last = std::unique(current_.begin(), current_.end(),
                            [](const Pair& x, const Pair& y) { return x.key == y.key; });
    current_.erase(last, current_.end());
}

void ContactTracker::Diff() {
    ended_.clear();
    size_t i = 0;
    for (Pair& now : current_) {
        while (i < previous_.size() && previous_[i].key < now.key) {
            const Pair& gone = previous_[i++];
            ended_.push_back({gone.a, gone.b, gone.trigger, gone.entered});
        }
        const bool continues = i < previous_.size() && previous_[i].key == now.key &&
                               previous_[i].a == now.a && previous_[i].b == now.b;
        if (continues) {
            now.entered = previous_[i].entered;
            now.isNew = now.entered == 0;
            ++i;
        } else {
            now.isNew = true;
            if (i < previous_.size() && previous_[i].key == now.key) {
                ended_.push_back(
                    {previous_[i].a, previous_[i].b, previous_[i].trigger, previous_[i].entered});
                ++i;
            }
        }
    }
    for (; i < previous_.size(); ++i)
        ended_.push_back({previous_[i].a, previous_[i].b, previous_[i].trigger, previous_[i].entered});
}

void ContactTracker::PrepareEnters(ContactSource& source) {
    entering_.clear();
    contacts_.clear();
    for (size_t i = 0; i < previous_.size(); ++i) {
        const Pair& p = previous_[i];
        if (!p.isNew) continue;
        Entering e{i, contacts_.size(), 0, Vec3(0.0f)};
        Collider* a = Find(p.a);
        Collider* b = Find(p.b);
        if (!p.trigger && a && b) {
            source.Contacts(p.source, *a, *b, contacts_);
            e.contactCount = contacts_.size() - e.firstContact;
            e.relativeVelocity = source.VelocityOf(*b) - source.VelocityOf(*a);
        }
        entering_.push_back(e);
    }
}

void ContactTracker::DeliverExits(ContactSource& source) {
    for (const Ended& e : ended_) End(e.a, e.b, e.trigger, e.entered, source);
}

void ContactTracker::DeliverEnters(ContactSource& source) {
    for (const Entering& e : entering_) {
        EnterSide(e, previous_[e.pair], true, source);
        EnterSide(e, previous_[e.pair], false, source);
    }
}

void ContactTracker::EnterSide(const Entering& e, Pair& pair, bool sideA, ContactSource& source) {
    // A callback before this one may have ended the pair (a collider disabled in it).
    if (pair.dead) return;
    Collider* a = Find(pair.a);
    Collider* b = Find(pair.b);
    if (!a || !b) return;
    Collider& self = sideA ? *a : *b;
    Collider& other = sideA ? *b : *a;
    pair.entered |= sideA ? kSideA : kSideB;
    if (pair.trigger) {
        SendTrigger(ContactPhase::Enter, self, other, source.ReceiversOf(self));
        return;
    }
    DescribeOther(other, sideA ? e.relativeVelocity : -e.relativeVelocity, scratch_);
    for (size_t i = 0; i < e.contactCount; ++i) {
        ContactPoint c = contacts_[e.firstContact + i];
        if (!sideA) {
            std::swap(c.thisCollider, c.otherCollider);
            c.normal = -c.normal;
        }
        scratch_.contacts.push_back(c);
    }
    SendCollision(ContactPhase::Enter, self, scratch_);
}

void ContactTracker::DeliverStays(ContactSource& source) {
    for (size_t i = 0; i < previous_.size(); ++i) {
        if (!previous_[i].trigger || previous_[i].isNew) continue;
        for (const uint8_t side : {kSideA, kSideB}) {
            const Pair& p = previous_[i];
            if (p.dead || !(p.entered & side)) continue;
            Collider* a = Find(p.a);
            Collider* b = Find(p.b);
            if (!a || !b) continue;
            if (side == kSideA)
                SendTrigger(ContactPhase::Stay, *a, *b, source.ReceiversOf(*a));
            else
                SendTrigger(ContactPhase::Stay, *b, *a, source.ReceiversOf(*b));
        }
    }
}

void ContactTracker::Forget(const Collider& collider, ContactSource& source) {
    const ObjectId id = collider.id();
    // Pairs stay in place until the next step compacts them: an exit callback may end more from in here.
    ++busy_;
    // In key order, as the pairs are stored: first those where it is b (a lower a), then those where it
    // is a, one run of keys.
    if (IndexByB()) {
        const auto begin = byB_.begin();
        const auto first = std::partition_point(
            begin, byB_.end(), [&](uint32_t at) { return previous_[at].b.index < id.index; });
        for (size_t k = static_cast<size_t>(first - begin);
             k < byB_.size() && previous_[byB_[k]].b.index == id.index; ++k)
            if (previous_[byB_[k]].b == id) EndPair(byB_[k], source);
    } else {
        for (size_t i = 0; i < previous_.size(); ++i)
            if (previous_[i].b == id) EndPair(i, source);
    }
    const uint64_t low = static_cast<uint64_t>(id.index) << 32;
    size_t i = static_cast<size_t>(std::lower_bound(previous_.begin(), previous_.end(), low,
                                                    [](const Pair& p, uint64_t key) { return p.key < key; }) -
                                   previous_.begin());
    for (; i < previous_.size() && previous_[i].a.index == id.index; ++i)
        if (previous_[i].a == id) EndPair(i, source);
    --busy_;
}

bool ContactTracker::IndexByB() {
    // A lone Forget costs one scan; an unload forgets thousands, and sorting once serves them all.
    if (byBBuilt_) return true;
    if (++scansSinceChange_ <= kScansBeforeIndex) return false;
    byB_.resize(previous_.size());
    std::iota(byB_.begin(), byB_.end(), 0u);
    std::sort(byB_.begin(), byB_.end(), [this](uint32_t x, uint32_t y) {
        const uint32_t bx = previous_[x].b.index, by = previous_[y].b.index;
        return bx != by ? bx < by : x < y;
    });
    byBBuilt_ = true;
    return true;
}

void ContactTracker::EndPair(size_t position, ContactSource& source) {
    Pair& p = previous_[position];
    if (p.dead) return;
    p.dead = true;
    ++deadCount_;
    const Pair copy = p;
    End(copy.a, copy.b, copy.trigger, copy.entered, source);
}

void ContactTracker::End(ObjectId ia, ObjectId ib, bool trigger, uint8_t entered, ContactSource& source) {
    Collider* a = Find(ia);
    Collider* b = Find(ib);
    if (!a || !b) return;
    if (trigger) {
        if (entered & kSideA) SendTrigger(ContactPhase::Exit, *a, *b, source.ReceiversOf(*a));
        if (entered & kSideB) SendTrigger(ContactPhase::Exit, *b, *a, source.ReceiversOf(*b));
        return;
    }
    // A local record: an exit can arrive from inside another callback.
    const Vec3 relative = source.VelocityOf(*b) - source.VelocityOf(*a);
    Collision collision;
    if (entered & kSideA) {
        DescribeOther(*b, relative, collision);
        SendCollision(ContactPhase::Exit, *a, collision);
    }
    if (entered & kSideB) {
        DescribeOther(*a, -relative, collision);
        SendCollision(ContactPhase::Exit, *b, collision);
    }
}

void ContactTracker::Compact() {
    if (deadCount_ == 0) return;
    std::erase_if(previous_, [](const Pair& p) { return p.dead; });
    deadCount_ = 0;
    byBBuilt_ = false;
    scansSinceChange_ = 0;
}

size_t ContactTracker::touchingCount() const {
    return static_cast<size_t>(
        std::count_if(previous_.begin(), previous_.end(), [](const Pair& p) { return !p.dead; }));
}

}  // namespace ft::physics_detail
