#pragma once
// Reading a whole file that the game expects to be small: anything else is refused before a byte is read.
#include <cstddef>
#include <filesystem>
#include <string>

namespace ft {

// A data file or a script larger than this is a mistake, not a bigger level.
inline constexpr size_t kSmallFileLimit = size_t{1} << 20;

// Reads the regular file at `path` into `text`. A folder, a FIFO, a device or a file of more than `limit`
// bytes is refused without waiting on it or reading it; false with `error` set to a reason for the player
// ("is a folder, not a file", the system's message, ...) and `missing` true when there is no such file.
bool ReadSmallFile(const std::filesystem::path& path, size_t limit, std::string& text, std::string& error,
                   bool& missing);

}  // namespace ft
