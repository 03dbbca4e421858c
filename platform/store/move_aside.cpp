#include "platform/store/move_aside.hpp"

#include <ctime>

namespace ft {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kCompanions[] = {"-wal", "-shm", "-journal"};

fs::path WithSuffix(const fs::path& file, std::string_view suffix) {
    fs::path result = file;
    result += suffix;
    return result;
}

bool Taken(const fs::path& candidate) {
    std::error_code ignored;
    if (fs::exists(fs::symlink_status(candidate, ignored))) return true;
    for (auto companion : kCompanions)
        if (fs::exists(fs::symlink_status(WithSuffix(candidate, companion), ignored))) return true;
    return false;
}

fs::path FreeName(const fs::path& file, std::string_view stamp) {
    const fs::path base = WithSuffix(file, std::string(".corrupt-") + std::string(stamp));
    fs::path candidate = base;
    for (int n = 2; Taken(candidate); ++n)
        candidate = WithSuffix(base, std::string("-").append(std::to_string(n)));
    return candidate;
}

// A stale log left next to a fresh database would be replayed into it, so the companions go with the main
// file; a missing companion is the usual case and not an error.
void MoveCompanions(const fs::path& from, const fs::path& to) {
    for (auto companion : kCompanions) {
        std::error_code ignored;
        const fs::path source = WithSuffix(from, companion);
        if (fs::exists(fs::symlink_status(source, ignored)))
            fs::rename(source, WithSuffix(to, companion), ignored);
    }
}

}  // namespace

std::string UtcStamp() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &utc);
    return text;
}

fs::path MoveAside(const fs::path& file, std::string_view stamp, std::error_code& error) {
    error.clear();
    // Checking for a free name and then renaming is not atomic, but only this process owns its data folder.
    const fs::path target = FreeName(file, stamp);
    fs::rename(file, target, error);
    if (error) return {};
    MoveCompanions(file, target);
    return target;
}

}  // namespace ft
