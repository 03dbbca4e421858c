#include "platform/store/store.hpp"

#include "platform/store/memory_store.hpp"

namespace ft {
namespace {

// Function-local so the store is usable from any static initialiser, and in memory until the app installs
// the file-backed one: tests and tools never touch the player's progress by accident.
std::unique_ptr<KeyValueStore>& Installed() {
    static std::unique_ptr<KeyValueStore> backend = std::make_unique<MemoryStore>();
    return backend;
}

int& BatchDepth() {
    static int depth = 0;
    return depth;
}

}  // namespace

std::unique_ptr<KeyValueStore> Store::Use(std::unique_ptr<KeyValueStore> backend) {
    // There is always a backend: handing over nothing means starting again in memory.
    if (!backend) backend = std::make_unique<MemoryStore>();
    Installed().swap(backend);
    return backend;
}

KeyValueStore& Store::Backend() {
    return *Installed();
}

StoreBatch::StoreBatch() {
    if (BatchDepth()++ == 0) Store::Backend().BeginBatch();
}

StoreBatch::~StoreBatch() {
    if (--BatchDepth() == 0) Store::Backend().EndBatch();
}

}  // namespace ft
