#pragma once
// The numbers a killed child wrote to a pipe, one 32-bit value per acknowledgement.
#include <unistd.h>

#include <cerrno>
#include <cstdint>

namespace ft::test {

// Reads acknowledgements until `wanted` have come (or the pipe ends); returns the last one, or `last`.
inline int32_t ReadAcks(int fd, int wanted, int32_t last) {
    for (int got = 0; got < wanted; ++got) {
        int32_t value = 0;
        ssize_t n;
        while ((n = read(fd, &value, sizeof value)) < 0 && errno == EINTR) {
        }
        if (n != sizeof value) break;
        last = value;
    }
    return last;
}

}  // namespace ft::test
