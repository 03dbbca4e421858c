/*
 * Gives the running test its own folder under the system's temp directory, fills it on request and
 * deletes it on destruction.
 */
#include "tests/platform/config/temp_dir.hpp"

#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

namespace ft::test {
namespace fs = std::filesystem;

TempDir::TempDir() {
    // Null outside a running test, so a TempDir must be created inside one.
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    std::string name =
        std::string(info->test_suite_name()) + "_" + info->name() + "_" + std::to_string(getpid());
    // Parameterised tests have slashes in their names, which would otherwise create nested
    // folders.
    for (char& c : name)
        if (c == '/') c = '_';
    path_ = fs::temp_directory_path() / ("ft_config_" + name);
    // Clears what an earlier process with the same id may have left behind.
    fs::remove_all(path_);
    fs::create_directories(path_);
}

TempDir::~TempDir() {
    // The overload taking an error code does not throw on a failed removal; an exception leaving a
    // destructor would end the program.
    std::error_code ec;
    fs::remove_all(path_, ec);
}

fs::path TempDir::Write(std::string_view name, std::string_view text) const {
    const fs::path file = path_ / name;
    fs::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
    return file;
}

}  // namespace ft::test
