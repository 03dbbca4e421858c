/*
 * Looks up an object by comparing its name and its parents' names with the parts of a path, last
 * part first. The world's objects are scanned in order, and the first active match wins over an
 * earlier inactive one.
 */
#include "app/automation/object_path.hpp"

#include <string>
#include <vector>

namespace ft {
namespace {

// A slash at either end, or two in a row, gives an empty part: "A/" becomes "A" and "", which
// FindByPath rejects.
std::vector<std::string_view> SplitPath(std::string_view path) {
    std::vector<std::string_view> parts;
    size_t start = 0;
    while (start <= path.size()) {
        const size_t slash = path.find('/', start);
        const size_t end = slash == std::string_view::npos ? path.size() : slash;
        parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool Matches(const GameObject& object, const std::vector<std::string_view>& parts) {
    const Transform* t = object.transform();
    // Running out of parents before parts is a mismatch; parents left over are fine.
    for (size_t i = parts.size(); i-- > 0; t = t->parent()) {
        if (!t || t->gameObject()->name != parts[i]) return false;
    }
    return true;
}

}  // namespace

GameObject* FindByPath(const World& world, std::string_view path) {
    const std::vector<std::string_view> parts = SplitPath(path);
    for (std::string_view part : parts)
        if (part.empty()) return nullptr;
    GameObject* inactive = nullptr;
    for (const auto& object : world.objects()) {
        if (!Matches(*object, parts)) continue;
        if (object->activeInHierarchy()) return object.get();
        if (!inactive) inactive = object.get();
    }
    return inactive;
}

}  // namespace ft
