#include "platform/store/durable_store.hpp"

#include <algorithm>
#include <utility>

#include "platform/core/log.hpp"
#include "platform/store/move_aside.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

std::string Quoted(const fs::path& path) {
    return std::string("'").append(path.string()).append("'");
}

}  // namespace

std::unique_ptr<DurableStore> DurableStore::Open(const fs::path& path, const char* vfs) {
    std::unique_ptr<DurableStore> store(new DurableStore(path, vfs));
    store->Reopen();
    if (!store->file_) SqliteStore::ReadAll(path, vfs, store->readOnly_);
    return store;
}

DurableStore::DurableStore(fs::path path, const char* vfs) : path_(std::move(path)), vfs_(vfs) {}

DurableStore::~DurableStore() {
    // The last chance for values kept in memory: the cause may have gone since the last write.
    if (!unsaved_.empty()) Retry();
}

void DurableStore::Reopen() {
    SqliteStore::Opened opened = SqliteStore::TryOpen(path_, vfs_);
    if (!opened.store && opened.damaged) {
        std::error_code error;
        const fs::path aside = MoveAside(path_, UtcStamp(), error);
        if (aside.empty()) {
            Trouble(opened.reason + "; could not move it aside: " + error.message());
            return;
        }
        Log::Warning("store: " + Quoted(path_) + " could not be read (" + opened.reason + "); moved it to " +
                     Quoted(aside) + " and started from defaults");
        readOnly_ = MemoryStore();
        opened = SqliteStore::TryOpen(path_, vfs_);
    }
    if (!opened.store) {
        Trouble(opened.reason);
        return;
    }
    file_ = std::move(opened.store);
}

void DurableStore::Retry() {
    if (!file_) Reopen();
    if (file_) SaveUnsaved();
}

WriteResult DurableStore::SaveUnsaved() {
    // Newest first: if the file fails again part way, the latest progress is the part that made it.
    while (!unsaved_.empty()) {
        const Unsaved& last = unsaved_.back();
        WriteResult result = last.isFloat ? file_->SetFloat(last.key, last.f) : file_->SetInt(last.key, last.i);
        if (!result) {
            Trouble(result.reason);
            return result;
        }
        unsaved_.pop_back();
    }
    Recovered();
    return {};
}

WriteResult DurableStore::Put(Unsaved value) {
    std::erase_if(unsaved_, [&](const Unsaved& u) { return u.key == value.key; });
    unsaved_.push_back(std::move(value));
    if (!file_) Reopen();
    if (!file_) return {false, cause_};
    return SaveUnsaved();
}

const DurableStore::Unsaved* DurableStore::FindUnsaved(std::string_view key) const {
    const auto it = std::find_if(unsaved_.begin(), unsaved_.end(), [&](const Unsaved& u) { return u.key == key; });
    return it == unsaved_.end() ? nullptr : &*it;
}

void DurableStore::Trouble(const std::string& reason) {
    cause_ = reason;
    if (loggedCauses_.insert(reason).second)
        Log::Error("store: cannot save progress to " + Quoted(path_) + " (" + reason +
                   "); keeping it in memory and trying again at the next save");
    if (!troubled_) notice_ = true;
    troubled_ = true;
}

void DurableStore::Recovered() {
    readOnly_ = MemoryStore();
    if (!troubled_) return;
    troubled_ = false;
    loggedCauses_.clear();
    Log::Info("store: progress is saved to " + Quoted(path_) + " again");
}

bool DurableStore::TakeCannotSaveNotice() {
    return std::exchange(notice_, false);
}

int32_t DurableStore::GetInt(std::string_view key) {
    if (const Unsaved* u = FindUnsaved(key)) return u->isFloat ? 0 : u->i;
    return file_ ? file_->GetInt(key) : readOnly_.GetInt(key);
}

WriteResult DurableStore::SetInt(std::string_view key, int32_t value) {
    return Put(Unsaved{.key = std::string(key), .isFloat = false, .i = value});
}

float DurableStore::GetFloat(std::string_view key) {
    if (const Unsaved* u = FindUnsaved(key)) return u->isFloat ? u->f : 0.0f;
    return file_ ? file_->GetFloat(key) : readOnly_.GetFloat(key);
}

WriteResult DurableStore::SetFloat(std::string_view key, float value) {
    return Put(Unsaved{.key = std::string(key), .isFloat = true, .f = value});
}

bool DurableStore::HasKey(std::string_view key) {
    if (FindUnsaved(key)) return true;
    return file_ ? file_->HasKey(key) : readOnly_.HasKey(key);
}

void DurableStore::Flush() {
    if (file_) file_->Flush();
}

}  // namespace ft
