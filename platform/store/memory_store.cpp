/*
 * Keeps one entry per key in a map, tagged with the type last written. A write of the other type
 * replaces the value: after SetFloat of 1.5, GetInt on that key gives 0 while HasKey is still
 * true.
 */
#include "platform/store/memory_store.hpp"

namespace ft {

int32_t MemoryStore::GetInt(std::string_view key) {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isFloat ? it->second.i : 0;
}

WriteResult MemoryStore::SetInt(std::string_view key, int32_t value) {
    Put(key, Value{.isFloat = false, .i = value});
    // A default WriteResult means saved; writes here report no failure.
    return {};
}

float MemoryStore::GetFloat(std::string_view key) {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.f : 0.0f;
}

WriteResult MemoryStore::SetFloat(std::string_view key, float value) {
    Put(key, Value{.isFloat = true, .f = value});
    return {};
}

void MemoryStore::Put(std::string_view key, Value value) {
    // Overwriting an existing key is the common case and needs no new string.
    if (auto it = values_.find(key); it != values_.end())
        it->second = value;
    else
        values_.emplace(std::string(key), value);
}

bool MemoryStore::HasKey(std::string_view key) {
    return values_.contains(key);
}

}  // namespace ft
