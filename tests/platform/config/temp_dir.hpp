#pragma once
// A fresh folder per test, removed afterwards, with a helper to write small files into it.
#include <filesystem>
#include <string_view>

namespace ft::test {

class TempDir {
public:
    TempDir();
    ~TempDir();
    const std::filesystem::path& path() const { return path_; }
    // Writes text to a file under the folder (creating sub-folders) and returns its full path.
    std::filesystem::path Write(std::string_view name, std::string_view text) const;

private:
    std::filesystem::path path_;
};

}  // namespace ft::test
