#include "platform/physics/contact_delivery.hpp"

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
    Rigidbody* body = self.attachedRigidbody();
    if (body && body->gameObject() != own) ForEachBehaviour(*body->gameObject(), activeOnly, call);
}

}  // namespace

void SendTrigger(ContactPhase phase, Collider& self, Collider& other) {
    switch (phase) {
        case ContactPhase::Enter:
            ForEachReceiver(self, true, [&](Behaviour& b) { b.OnTriggerEnter(other); });
            break;
        case ContactPhase::Stay:
            ForEachReceiver(self, true, [&](Behaviour& b) { b.OnTriggerStay(other); });
            break;
        case ContactPhase::Exit:
            ForEachReceiver(self, false, [&](Behaviour& b) { b.OnTriggerExit(other); });
            break;
    }
}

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
    out.contacts.clear();
}

}  // namespace ft::physics_detail
