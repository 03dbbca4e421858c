#pragma once
// The store the game runs on: every value in memory, each write committed to the SQLite file before the
// call returns. Only a file proven damaged is set aside. A full disk, a read-only file or folder, a lock or
// an I/O error leave the file where it is, read as far as it can be read; the game goes on with the values
// in memory, and every write the file could not take is tried again at the next write or scene load,
// newest first, until the file takes them.
#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "platform/store/key_value_store.hpp"
#include "platform/store/memory_store.hpp"
#include "platform/store/sqlite_store.hpp"

namespace ft {

class DurableStore final : public KeyValueStore {
public:
    // `vfs`: the SQLite VFS to reach the file through (nullptr: the default; tests inject faults with one).
    static std::unique_ptr<DurableStore> Open(const std::filesystem::path& path, const char* vfs = nullptr);
    ~DurableStore() override;

    int32_t GetInt(std::string_view key) override { return values_.GetInt(key); }
    WriteResult SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key) override { return values_.GetFloat(key); }
    WriteResult SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override { return values_.HasKey(key); }
    void Flush() override;
    void Retry() override;
    bool TakeCannotSaveNotice() override;
    // A batch's writes go to the file in one transaction when it ends; if the file does not take it,
    // they wait with the other unsaved writes.
    void BeginBatch() override { batching_ = true; }
    void EndBatch() override;

    // True while every value written is saved in the file.
    bool saving() const { return file_ && unsaved_.empty(); }

private:
    struct Unsaved {
        std::string key;
        bool isFloat = false;
        int32_t i = 0;
        float f = 0;
    };

    DurableStore(std::filesystem::path path, const char* vfs);
    void Reopen();
    void KeepSavedValues(MemoryStore& saved);
    WriteResult Put(Unsaved value);
    WriteResult Write(Unsaved value);
    bool SaveTogether(const std::vector<Unsaved>& values);
    WriteResult Save(const Unsaved& value);
    void SaveUnsaved();
    void Trouble(const std::string& reason);
    void Recovered();

    std::filesystem::path path_;
    const char* vfs_;
    std::unique_ptr<SqliteStore> file_;  // null while the file cannot be opened for writing
    MemoryStore values_;                 // the file's values as read, and every write since
    std::vector<Unsaved> unsaved_;       // writes the file has not taken, one a key, oldest first
    std::vector<Unsaved> batch_;         // writes of the batch under way, one a key
    bool batching_ = false;
    std::set<std::string, std::less<>> loggedCauses_;  // each logged once until saving works again
    std::string cause_;                                // the latest
    bool troubled_ = false;
    bool notice_ = false;
    // The file could not be read whole when the game started: values written since may stand on
    // defaults, so once it is read the file's saved values win over them.
    bool blind_ = false;
};

}  // namespace ft
