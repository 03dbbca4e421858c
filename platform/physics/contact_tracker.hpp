#pragma once
// Which pairs of colliders touch, step after step: the diff against the previous step gives the
// enter, stay and exit callbacks. Pairs are kept sorted by collider ids in vectors that are reused,
// so a steady state allocates nothing. A collider that leaves the world ends its pairs with exits; its
// pairs are found by id (a scene unload removes thousands of colliders, and a scan of every pair for
// each of them would cost the square of the scene).
#include <cstdint>
#include <vector>

#include "platform/core/object.hpp"
#include "platform/physics/collision.hpp"

namespace ft {

class Collider;

namespace physics_detail {

class Receivers;

// Details of this step's contacts, asked for pairs that begin to touch.
class ContactSource {
public:
    virtual ~ContactSource() = default;
    // The contact points seen from a (normals toward a) of the touch recorded with this source.
    virtual void Contacts(int source, Collider& a, Collider& b, std::vector<ContactPoint>& out) = 0;
    // The collider's velocity as the step saw it before resolving contacts.
    virtual Vec3 VelocityOf(const Collider& collider) = 0;
    // Where the collider's receivers are remembered, or nullptr.
    virtual Receivers* ReceiversOf(const Collider& collider) = 0;
};

class ContactTracker {
public:
    // Room for a crowded scene's touches up front, so that a new high of pairs costs no allocation mid-level.
    ContactTracker();
    // Starts collecting this step's touches.
    void Begin();
    // Records that a and b touch in this step; source is handed back to ContactSource::Contacts.
    void Touch(const Collider& a, const Collider& b, bool trigger, int source);
    // Diffs this step against the last and calls exits, then enters, then trigger stays.
    void Dispatch(ContactSource& source);
    // The collider leaves the world: every pair it has entered gets its exit now.
    void Forget(const Collider& collider, ContactSource& source);
    size_t touchingCount() const;

private:
    struct Pair {
        uint64_t key;
        ObjectId a, b;
        int source;
        bool trigger;
        bool isNew;       // began in this step
        uint8_t entered;  // sides whose enter was delivered: kSideA, kSideB
        bool dead;        // ended early, by Forget while dispatching
    };
    struct Ended {
        ObjectId a, b;
        bool trigger;
        uint8_t entered;
    };
    static constexpr uint8_t kSideA = 1, kSideB = 2;
    struct Entering {
        size_t pair;
        size_t firstContact, contactCount;
        Vec3 relativeVelocity;  // b's velocity minus a's
    };

    void SortAndMerge();
    void Diff();
    void PrepareEnters(ContactSource& source);
    void DeliverExits(ContactSource& source);
    void DeliverEnters(ContactSource& source);
    void DeliverStays(ContactSource& source);
    void EnterSide(const Entering& e, Pair& pair, bool sideA, ContactSource& source);
    static void End(ObjectId a, ObjectId b, bool trigger, uint8_t entered, ContactSource& source);
    void Compact();
    // Whether byB_ is there to be searched; builds it once scans stop paying.
    bool IndexByB();
    void EndPair(size_t position, ContactSource& source);

    std::vector<Pair> previous_, current_;
    // previous_'s positions ordered by b, built once a few Forgets have met the same previous_ (a lone
    // one scans instead). The a sides need none: previous_ is sorted by a first.
    std::vector<uint32_t> byB_;
    bool byBBuilt_ = false;
    int scansSinceChange_ = 0;
    size_t deadCount_ = 0;  // pairs ended by Forget and not yet compacted away
    std::vector<Ended> ended_;
    std::vector<Entering> entering_;
    std::vector<ContactPoint> contacts_;
    Collision scratch_;
    int busy_ = 0;  // nested Dispatch calls: pairs are compacted only at the outermost
};

}  // namespace physics_detail
}  // namespace ft
