#include "platform/config/small_file.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace ft {
namespace {

// Closes the descriptor on every way out of the reader.
struct Descriptor {
    int fd;
    ~Descriptor() {
        if (fd >= 0) close(fd);
    }
};

std::string TooLarge(size_t limit) {
    return "is larger than " + std::to_string(limit) + " bytes";
}

// Reads until the end of the file or one byte past the limit (the file may grow while it is read).
bool ReadAll(int fd, size_t limit, std::string& text, std::string& error) {
    char buffer[16384];
    for (;;) {
        const ssize_t n = read(fd, buffer, sizeof buffer);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) {
            error = std::string("cannot be read: ") + std::strerror(errno);
            return false;
        }
        if (n == 0) return true;
        text.append(buffer, static_cast<size_t>(n));
        if (text.size() > limit) {
            error = TooLarge(limit);
            return false;
        }
    }
}

}  // namespace

bool ReadSmallFile(const std::filesystem::path& path, size_t limit, std::string& text, std::string& error,
                   bool& missing) {
    text.clear();
    // Non-blocking: opening a FIFO for reading would otherwise wait for a writer for ever.
    const Descriptor file{open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY)};
    missing = file.fd < 0 && errno == ENOENT;
    if (file.fd < 0) {
        error = std::string("cannot be opened: ") + std::strerror(errno);
        return false;
    }
    struct stat info {};
    if (fstat(file.fd, &info) != 0) {
        error = std::string("cannot be examined: ") + std::strerror(errno);
        return false;
    }
    if (S_ISDIR(info.st_mode)) {
        error = "is a folder, not a file";
        return false;
    }
    if (!S_ISREG(info.st_mode)) {
        error = "is not a regular file";
        return false;
    }
    if (static_cast<uintmax_t>(info.st_size) > limit) {
        error = TooLarge(limit);
        return false;
    }
    text.reserve(static_cast<size_t>(info.st_size));
    return ReadAll(file.fd, limit, text, error);
}

}  // namespace ft
