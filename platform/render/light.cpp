#include "platform/render/light.hpp"

#include <algorithm>

#include "platform/core/transform.hpp"

namespace ft {

namespace {
// Few lights exist; a plain list keeps the enabling order, so "the first light" is stable.
std::vector<Light*>& Enabled() {
    static std::vector<Light*> list;
    return list;
}
}  // namespace

Vec3 Light::direction() const {
    return glm::normalize(transform()->forward());
}

Light* Light::main() {
    return Enabled().empty() ? nullptr : Enabled().front();
}

void Light::OnEnable() {
    Enabled().push_back(this);
}

void Light::OnDisable() {
    std::erase(Enabled(), this);
}

}  // namespace ft
