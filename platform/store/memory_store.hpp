#pragma once
// A store that lives only as long as the process: for tests, tools, and the last resort when no file can be
// kept.
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "platform/store/key_value_store.hpp"

namespace ft {

class MemoryStore final : public KeyValueStore {
public:
    int32_t GetInt(std::string_view key) override;
    WriteResult SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key) override;
    WriteResult SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;

private:
    struct Value {
        bool isFloat = false;
        int32_t i = 0;
        float f = 0;
    };
    void Put(std::string_view key, Value value);

    std::map<std::string, Value, std::less<>> values_;
};

}  // namespace ft
