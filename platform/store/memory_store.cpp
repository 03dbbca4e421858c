#include "platform/store/memory_store.hpp"

namespace ft {

int32_t MemoryStore::GetInt(std::string_view key) {
    auto it = values_.find(key);
    return it != values_.end() && !it->second.isFloat ? it->second.i : 0;
}

void MemoryStore::SetInt(std::string_view key, int32_t value) {
    values_.insert_or_assign(std::string(key), Value{.isFloat = false, .i = value});
}

float MemoryStore::GetFloat(std::string_view key) {
    auto it = values_.find(key);
    return it != values_.end() && it->second.isFloat ? it->second.f : 0.0f;
}

void MemoryStore::SetFloat(std::string_view key, float value) {
    values_.insert_or_assign(std::string(key), Value{.isFloat = true, .f = value});
}

bool MemoryStore::HasKey(std::string_view key) {
    return values_.contains(key);
}

}  // namespace ft
