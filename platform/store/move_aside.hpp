#pragma once
// Setting a damaged store file aside under a new name, so that nothing the player had is ever deleted.
#include <filesystem>
#include <string>
#include <string_view>
#include <system_error>

namespace ft {

// The current UTC time as a file-name-safe stamp, e.g. "20240131T235959Z".
std::string UtcStamp();

// Renames `file` to "<file>.corrupt-<stamp>" ("-2", "-3", ... appended when taken), together with its
// "-wal", "-shm" and "-journal" companions; returns the new path, or an empty one with `error` set if the
// file stayed.
std::filesystem::path MoveAside(const std::filesystem::path& file, std::string_view stamp,
                                std::error_code& error);

}  // namespace ft
