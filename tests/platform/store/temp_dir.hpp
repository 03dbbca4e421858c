/*
 * Gives a test its own scratch folder and moves whole files in and out as raw bytes, so that
 * damaged and copied files can be compared exactly.
 */
#pragma once
// A fresh folder under the system's temporary folder, removed with everything in it when the test ends.
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace ft::test {

class TempDir {
public:
    TempDir() {
        // mkdtemp overwrites the six X's in place, so it needs a writable string that ends in
        // them.
        std::string pattern = (std::filesystem::temp_directory_path() / "ft-store-XXXXXX").string();
        path_ = mkdtemp(pattern.data());
    }
    ~TempDir() {
        std::error_code ignored;
        // The overload with an error code reports failure without throwing, which a destructor
        // must not do.
        std::filesystem::remove_all(path_, ignored);
    }
    // A copy would delete the folder while the other object still used it.
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

private:
    std::filesystem::path path_;
};

inline std::string ReadBytes(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void WriteBytes(const std::filesystem::path& file, const std::string& bytes) {
    // Replaces earlier contents. The temporary stream closes at the end of the statement, so the
    // bytes can be read straight afterwards.
    std::ofstream(file, std::ios::binary) << bytes;
}

}  // namespace ft::test
