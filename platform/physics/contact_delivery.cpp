/*
 * Carries contact callbacks to the behaviours on a collider's object, then to those on its body's
 * object when that is a different one. Trigger calls go through Deliver, which uses the remembered
 * list if Refresh reports it complete and searches the components otherwise. Collision calls
 * always search. DescribeOther fills in the record that the contact tracker then passes to
 * SendCollision.
 */
#include "platform/physics/contact_delivery.hpp"

#include <algorithm>

#include "platform/core/game_object.hpp"
#include "platform/physics/collider.hpp"
#include "platform/physics/rigidbody.hpp"

namespace ft::physics_detail {
namespace {

// By index, re-reading the size: a callback may add components to the object it runs on.
template <class Call>
void ForEachBehaviour(GameObject& object, bool activeOnly, const Call& call) {
    if (activeOnly && !object.activeInHierarchy()) return;
    const auto& components = object.components();
    for (size_t i = 0; i < components.size(); ++i) {
        Component* c = components[i].get();
        if (c == object.transform()) continue;
        if (auto* b = dynamic_cast<Behaviour*>(c)) call(*b);
    }
}

template <class Call>
void ForEachReceiver(Collider& self, bool activeOnly, const Call& call) {
    GameObject* own = self.gameObject();
    ForEachBehaviour(*own, activeOnly, call);
    // A body on the collider's own object is skipped below, or its behaviours would hear the same
    // contact twice.
    Rigidbody* body = self.attachedRigidbody();
    if (body && body->gameObject() != own) ForEachBehaviour(*body->gameObject(), activeOnly, call);
}

// The remembered receivers, copied first: a callback may change the list or end the collider.
template <class Call>
void ForEachRemembered(Collider& self, Receivers& r, bool activeOnly, const Call& call) {
    Behaviour* copy[Receivers::kMax];
    std::copy(r.list, r.list + r.count, copy);
    // The first own entries belong to the collider's object and the rest to the body's: with count
    // 5 and own 3, entries 0 to 2 follow ownHears and 3 and 4 follow bodyHears.
    const size_t count = r.count, own = r.ownCount;
    GameObject* body = r.bodyObject;
    // Both activity checks are made once, before the first call, so a callback that deactivates an
    // object does not cut the round short.
    const bool ownHears = !activeOnly || self.gameObject()->activeInHierarchy();
    const bool bodyHears = !activeOnly || (body && body->activeInHierarchy());
    for (size_t i = 0; i < count; ++i)
        if (i < own ? ownHears : bodyHears) call(*copy[i]);
}

template <class Call>
void Deliver(Collider& self, Receivers* receivers, bool activeOnly, const Call& call) {
    if (receivers && receivers->Refresh(self))
        ForEachRemembered(self, *receivers, activeOnly, call);
    else
        ForEachReceiver(self, activeOnly, call);
}

}  // namespace

Receivers::Stamp Receivers::StampOf(const GameObject& object) {
    const auto& c = object.components();
    return {c.size(), c.empty() ? ObjectId{} : c.back()->id()};
}

bool Receivers::Refresh(Collider& self) {
    Rigidbody* rb = self.attachedRigidbody();
    GameObject* body = rb && rb->gameObject() != self.gameObject() ? rb->gameObject() : nullptr;
    const Stamp own = StampOf(*self.gameObject());
    const Stamp other = body ? StampOf(*body) : Stamp{};
    // An overflow is remembered too: while nothing changes, fits_ stays false and the components
    // are not gathered again.
    if (valid_ && body == bodyObject && own == own_ && other == body_) return fits_;
    valid_ = true;
    own_ = own;
    body_ = other;
    bodyObject = body;
    count = 0;
    fits_ = true;
    // With kMax at 8, a ninth behaviour clears fits_, and Deliver then ignores the partial list.
    auto add = [&](Behaviour& b) {
        if (count < kMax)
            list[count++] = &b;
        else
            fits_ = false;
    };
    // Gathered whatever the active state, since activation does not change the stamps;
    // ForEachRemembered tests it at each delivery.
    ForEachBehaviour(*self.gameObject(), false, add);
    // Must be taken between the two gathers, as it marks where the body's behaviours start.
    ownCount = count;
    if (body) ForEachBehaviour(*body, false, add);
    return fits_;
}

void SendTrigger(ContactPhase phase, Collider& self, Collider& other, Receivers* receivers) {
    switch (phase) {
        case ContactPhase::Enter:
            Deliver(self, receivers, true, [&](Behaviour& b) { b.OnTriggerEnter(other); });
            break;
        case ContactPhase::Stay:
            Deliver(self, receivers, true, [&](Behaviour& b) { b.OnTriggerStay(other); });
            break;
        case ContactPhase::Exit:
            Deliver(self, receivers, false, [&](Behaviour& b) { b.OnTriggerExit(other); });
            break;
    }
}

// A Stay phase matches neither branch and sends nothing.
void SendCollision(ContactPhase phase, Collider& self, const Collision& collision) {
    if (phase == ContactPhase::Enter)
        ForEachReceiver(self, true, [&](Behaviour& b) { b.OnCollisionEnter(collision); });
    else if (phase == ContactPhase::Exit)
        ForEachReceiver(self, false, [&](Behaviour& b) { b.OnCollisionExit(collision); });
}

void SendPointerDown(GameObject& object) {
    ForEachBehaviour(object, true, [](Behaviour& b) { b.OnPointerDown(); });
}

void DescribeOther(Collider& other, Vec3 relativeVelocity, Collision& out) {
    out.collider = &other;
    out.rigidbody = other.attachedRigidbody();
    out.gameObject = out.rigidbody ? out.rigidbody->gameObject() : other.gameObject();
    out.relativeVelocity = relativeVelocity;
    // Emptied because callers reuse the record: an enter appends its points afterwards, an exit
    // leaves it empty.
    out.contacts.clear();
}

}  // namespace ft::physics_detail
