// The cost of one store write and one read: the game's store (SQLite in a temporary folder behind values
// held in memory) and the plain in-memory one.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/store/durable_store.hpp"
#include "platform/store/memory_store.hpp"

namespace {

namespace fs = std::filesystem;

// A store in a fresh temporary folder, removed with the folder afterwards.
class DiskStore {
public:
    DiskStore() {
        std::string pattern = (fs::temp_directory_path() / "ft-store-bench-XXXXXX").string();
        dir_ = mkdtemp(pattern.data());
        store_ = ft::DurableStore::Open(dir_ / ft::SqliteStore::kFileName);
    }
    ~DiskStore() {
        store_.reset();
        fs::remove_all(dir_);
    }
    ft::KeyValueStore& operator*() { return *store_; }

private:
    fs::path dir_;
    std::unique_ptr<ft::KeyValueStore> store_;
};

// A store holding roughly as many keys as the game writes, so lookups are not into an empty table.
void Fill(ft::KeyValueStore& store) {
    for (int i = 0; i < 40; ++i) store.SetInt("member_" + std::to_string(i), i);
    store.SetInt("playerMoneyValue", 1000);
}

void Write(benchmark::State& state, ft::KeyValueStore& store) {
    Fill(store);
    int32_t money = 0;
    for (auto _ : state) store.SetInt("playerMoneyValue", ++money);
}

void Read(benchmark::State& state, ft::KeyValueStore& store) {
    Fill(store);
    for (auto _ : state) benchmark::DoNotOptimize(store.GetInt("playerMoneyValue"));
}

void SqliteSetInt(benchmark::State& state) {
    DiskStore store;
    Write(state, *store);
}
void SqliteGetInt(benchmark::State& state) {
    DiskStore store;
    Read(state, *store);
}
void MemorySetInt(benchmark::State& state) {
    ft::MemoryStore store;
    Write(state, store);
}
void MemoryGetInt(benchmark::State& state) {
    ft::MemoryStore store;
    Read(state, store);
}

BENCHMARK(SqliteSetInt);
BENCHMARK(SqliteGetInt);
BENCHMARK(MemorySetInt);
BENCHMARK(MemoryGetInt);

}  // namespace

BENCHMARK_MAIN();
