// The per-user data folder follows the XDG rules, and EnsureDir reports what it cannot make.
#include "platform/store/data_dir.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

#include "tests/platform/store/level_log.hpp"
#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

// Sets or clears an environment variable for the length of a scope.
class ScopedEnv {
public:
    // The old value is copied because setenv and unsetenv may invalidate the pointer getenv
    // returned. The name is kept as a bare pointer, so it must outlive the object.
    ScopedEnv(const char* name, const char* value) : name_(name) {
        if (const char* old = std::getenv(name)) old_ = old;
        value ? setenv(name, value, 1) : unsetenv(name);
    }
    // A variable that was unset before is unset again rather than left empty.
    ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

private:
    const char* name_;
    std::optional<std::string> old_;
};

// An absolute XDG_DATA_HOME wins. Unset, empty and relative values all fall back to .local/share
// under HOME.
TEST(DataDir, FollowsXdgDataHomeElseHome) {
    struct Case {
        const char* xdg;
        const char* home;
        fs::path expected;
    };
    const Case cases[] = {
        {"/data/user", "/home/p", "/data/user/FourTrials"},
        {nullptr, "/home/p", "/home/p/.local/share/FourTrials"},
        {"", "/home/p", "/home/p/.local/share/FourTrials"},
        {"relative/dir", "/home/p", "/home/p/.local/share/FourTrials"},  // relative values are ignored
    };
    for (const auto& c : cases) {
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(DefaultDataDir("FourTrials"), c.expected) << (c.xdg ? c.xdg : "(unset)");
    }
}

TEST(DataDir, WithoutHomeFallsBackToTheUserDatabase) {
    ScopedEnv xdg("XDG_DATA_HOME", nullptr);
    ScopedEnv home("HOME", nullptr);
    const fs::path dir = DefaultDataDir("FourTrials");
    // The home folder depends on the account running the test, so only the shape of the path is
    // checked.
    EXPECT_TRUE(dir.is_absolute()) << dir;
    EXPECT_EQ(dir.filename(), "FourTrials");
}

TEST(EnsureDir, CreatesNestedFoldersAndRefusesAFileInTheWay) {
    test::TempDir dir;
    EXPECT_TRUE(EnsureDir(dir / "a/b/c"));
    EXPECT_TRUE(fs::is_directory(dir / "a/b/c"));
    EXPECT_TRUE(EnsureDir(dir / "a/b/c")) << "an existing folder is fine";

    test::WriteBytes(dir / "file", "x");
    test::LevelLog log;
    // The first path is the file itself and the second needs it as a parent folder. Each refusal
    // logs one line, which gives the 2 below, and the file keeps its content.
    EXPECT_FALSE(EnsureDir(dir / "file"));
    EXPECT_FALSE(EnsureDir(dir / "file/below"));
    EXPECT_EQ(log.lines.size(), 2u);
    EXPECT_EQ(test::ReadBytes(dir / "file"), "x");
}

}  // namespace
}  // namespace ft
