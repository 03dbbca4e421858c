#pragma once
// The persistent key-value store's five operations: 32-bit integers and floats under string keys.
// An absent key, or one holding the other type, reads as 0 or 0.0.
#include <cstdint>
#include <string>
#include <string_view>

namespace ft {

// The outcome of a write. A value that could not be saved is still what the next read gives.
struct WriteResult {
    bool saved = true;
    std::string reason;  // why not, when not saved

    explicit operator bool() const { return saved; }
};

class KeyValueStore {
public:
    virtual ~KeyValueStore() = default;
    virtual int32_t GetInt(std::string_view key) = 0;
    virtual WriteResult SetInt(std::string_view key, int32_t value) = 0;
    virtual float GetFloat(std::string_view key) = 0;
    virtual WriteResult SetFloat(std::string_view key, float value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    // Makes every write durable on disk now (the app going to the background); a no-op where writes already
    // are.
    virtual void Flush() {}
    // Tries again to save what could not be saved (a scene load); a no-op where nothing waits.
    virtual void Retry() {}
    // True once each time saving stops working, so that the player is told once; false where it cannot fail.
    virtual bool TakeCannotSaveNotice() { return false; }
    // Writes between the two calls land together: a process killed before EndBatch returns keeps none
    // of them. Reads in between see them. A no-op where nothing outlives the process.
    virtual void BeginBatch() {}
    virtual void EndBatch() {}
};

}  // namespace ft
