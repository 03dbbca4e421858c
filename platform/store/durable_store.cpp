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
    if (!store->file_)
        store->blind_ = SqliteStore::ReadAll(path, vfs, store->values_) != SqliteStore::Seen::Everything;
    return store;
}

DurableStore::DurableStore(fs::path path, const char* vfs) : path_(std::move(path)), vfs_(vfs) {}

DurableStore::~DurableStore() {
    // The last chance for values kept in memory: the cause may have gone since the last write.
    if (!unsaved_.empty()) Retry();
}

void DurableStore::Reopen() {
    SqliteStore::Opened opened = SqliteStore::TryOpen(path_, vfs_);
    const bool damaged = !opened.store && opened.damaged;
    if (damaged) {
        std::error_code error;
        const fs::path aside = MoveAside(path_, UtcStamp(), error);
        if (aside.empty()) return Trouble(opened.reason + "; could not move it aside: " + error.message());
        Log::Warning("store: " + Quoted(path_) + " could not be read (" + opened.reason + "); moved it to " +
                     Quoted(aside) + " and started from defaults");
        opened = SqliteStore::TryOpen(path_, vfs_);
    }
    if (!opened.store) return Trouble(opened.reason);
    // The file may hold more than could be read while it was out of reach (a lock, say): its values, with
    // the game's unsaved writes over them. What was read from a file set aside stays as it was.
    if (!damaged) {
        MemoryStore fresh;
        if (!opened.store->CopyInto(fresh)) return Trouble("the file cannot be read");
        if (blind_) KeepSavedValues(fresh);
        for (const Unsaved& u : unsaved_) u.isFloat ? fresh.SetFloat(u.key, u.f) : fresh.SetInt(u.key, u.i);
        values_ = std::move(fresh);
    }
    blind_ = false;
    file_ = std::move(opened.store);
}

void DurableStore::KeepSavedValues(MemoryStore& saved) {
    const size_t before = unsaved_.size();
    std::erase_if(unsaved_, [&](const Unsaved& u) { return saved.HasKey(u.key); });
    if (unsaved_.size() == before) return;
    Log::Warning("store: " + Quoted(path_) +
                 " could not be read when the game started; its saved values of " +
                 std::to_string(before - unsaved_.size()) + " key(s) stand over the ones written since");
}

void DurableStore::Retry() {
    if (!file_) Reopen();
    if (file_) SaveUnsaved();
}

WriteResult DurableStore::Save(const Unsaved& value) {
    WriteResult result =
        value.isFloat ? file_->SetFloat(value.key, value.f) : file_->SetInt(value.key, value.i);
    if (result) return result;
    Trouble(result.reason);
    // After a failed write SQLite may keep the connection in an error state for as long as it holds the
    // file's lock, which is for ever: the next try opens the file afresh.
    file_.reset();
    return result;
}

void DurableStore::SaveUnsaved() {
    // Newest first: if the file fails again part way, the latest progress is the part that made it.
    while (!unsaved_.empty()) {
        if (!Save(unsaved_.back())) return;
        unsaved_.pop_back();
    }
    Recovered();
}

WriteResult DurableStore::Put(Unsaved value) {
    std::erase_if(unsaved_, [&](const Unsaved& u) { return u.key == value.key; });
    unsaved_.push_back(std::move(value));
    const size_t waiting = unsaved_.size();
    Retry();
    // The newest write is the first one tried.
    if (unsaved_.size() < waiting) return {};
    return {false, cause_};
}

WriteResult DurableStore::SetInt(std::string_view key, int32_t value) {
    values_.SetInt(key, value);
    return Write(Unsaved{.key = std::string(key), .isFloat = false, .i = value});
}

WriteResult DurableStore::SetFloat(std::string_view key, float value) {
    values_.SetFloat(key, value);
    return Write(Unsaved{.key = std::string(key), .isFloat = true, .f = value});
}

WriteResult DurableStore::Write(Unsaved value) {
    if (!batching_) return Put(std::move(value));
    std::erase_if(batch_, [&](const Unsaved& u) { return u.key == value.key; });
    batch_.push_back(std::move(value));
    return {};
}

void DurableStore::EndBatch() {
    batching_ = false;
    std::vector<Unsaved> batch = std::exchange(batch_, {});
    if (batch.empty()) return;
    // Older unsaved writes go first, the usual way; the batch only onto a file that took them.
    Retry();
    if (file_ && unsaved_.empty() && SaveTogether(batch)) return;
    for (Unsaved& value : batch) {
        std::erase_if(unsaved_, [&](const Unsaved& u) { return u.key == value.key; });
        unsaved_.push_back(std::move(value));
    }
}

bool DurableStore::SaveTogether(const std::vector<Unsaved>& values) {
    WriteResult result = file_->Begin();
    for (auto it = values.begin(); result && it != values.end(); ++it)
        result = it->isFloat ? file_->SetFloat(it->key, it->f) : file_->SetInt(it->key, it->i);
    if (result) result = file_->Commit();
    if (result) return true;
    file_->Rollback();
    Trouble(result.reason);
    file_.reset();  // opened afresh at the next try, as after any failed write
    return false;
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
    if (!troubled_) return;
    troubled_ = false;
    loggedCauses_.clear();
    Log::Info("store: progress is saved to " + Quoted(path_) + " again");
}

bool DurableStore::TakeCannotSaveNotice() {
    return std::exchange(notice_, false);
}

void DurableStore::Flush() {
    if (file_) file_->Flush();
}

}  // namespace ft
