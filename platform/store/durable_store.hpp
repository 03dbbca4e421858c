#pragma once
// The store the game runs on: the SQLite file when it can take writes, the values in memory while it
// cannot. Only a file proven damaged is set aside; a full disk, a read-only file or folder, a lock or an
// I/O error leave it where it is, readable where it can be read, and every write that could not be saved
// is tried again at the next write or scene load, newest first, until the file takes them.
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

    int32_t GetInt(std::string_view key) override;
    WriteResult SetInt(std::string_view key, int32_t value) override;
    float GetFloat(std::string_view key) override;
    WriteResult SetFloat(std::string_view key, float value) override;
    bool HasKey(std::string_view key) override;
    void Flush() override;
    void Retry() override;
    bool TakeCannotSaveNotice() override;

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
    WriteResult Put(Unsaved value);
    WriteResult SaveUnsaved();
    const Unsaved* FindUnsaved(std::string_view key) const;
    void Trouble(const std::string& reason);
    void Recovered();

    std::filesystem::path path_;
    const char* vfs_;
    std::unique_ptr<SqliteStore> file_;  // null while the file cannot be opened for writing
    MemoryStore readOnly_;               // what could be read of the file while it cannot be opened
    std::vector<Unsaved> unsaved_;       // one entry a key, oldest first
    std::set<std::string, std::less<>> loggedCauses_;  // each logged once until saving works again
    std::string cause_;                                 // the latest
    bool troubled_ = false;
    bool notice_ = false;
};

}  // namespace ft
