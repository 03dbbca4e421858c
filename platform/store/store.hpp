#pragma once
// The store the game reads and writes, reached from any component: Store::GetInt("LEVEL_NUMBER").
#include <memory>

#include "platform/store/key_value_store.hpp"

namespace ft {

class Store {
public:
    // Installs the backend (the app: SQLite; tests: in memory); returns the previous one. Before the first
    // call, and after Use(nullptr), the backend is a fresh in-memory store.
    static std::unique_ptr<KeyValueStore> Use(std::unique_ptr<KeyValueStore> backend);
    static KeyValueStore& Backend();

    static int32_t GetInt(std::string_view key) { return Backend().GetInt(key); }
    static WriteResult SetInt(std::string_view key, int32_t value) { return Backend().SetInt(key, value); }
    static float GetFloat(std::string_view key) { return Backend().GetFloat(key); }
    static WriteResult SetFloat(std::string_view key, float value) { return Backend().SetFloat(key, value); }
    static bool HasKey(std::string_view key) { return Backend().HasKey(key); }
    // Called by the app when it goes to the background.
    static void Flush() { Backend().Flush(); }
    // Called when a scene loads: values that could not be saved are tried again.
    static void Retry() { Backend().Retry(); }
    // True once each time saving stops working: the game then tells the player.
    static bool TakeCannotSaveNotice() { return Backend().TakeCannotSaveNotice(); }
};

// While one lives, the store's writes are held together and land when the outermost batch ends: a
// process killed midway keeps all of them or none (a purchase charged without its member cannot be
// left behind). Reads inside see the batch's own writes. Batches nest.
class StoreBatch {
public:
    StoreBatch();
    ~StoreBatch();
    StoreBatch(const StoreBatch&) = delete;
    StoreBatch& operator=(const StoreBatch&) = delete;
};

}  // namespace ft
