// Setting a file aside never overwrites an earlier one and keeps the file's companions with it.
#include "platform/store/move_aside.hpp"

#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "tests/platform/store/temp_dir.hpp"

namespace ft {
namespace {

namespace fs = std::filesystem;

TEST(MoveAside, TakesTheNextFreeNameAndMovesCompanionsAlong) {
    test::TempDir dir;
    const fs::path file = dir / "store";
    test::WriteBytes(file, "main");
    test::WriteBytes(dir / "store-wal", "log");
    test::WriteBytes(dir / "store-shm", "index");
    test::WriteBytes(dir / "store.corrupt-S", "first");    // an earlier file set aside
    test::WriteBytes(dir / "store.corrupt-S-2-wal", "x");  // and the log of a second one

    std::error_code error;
    const fs::path moved = MoveAside(file, "S", error);
    ASSERT_FALSE(error) << error.message();
    EXPECT_EQ(moved, dir / "store.corrupt-S-3");
    EXPECT_FALSE(fs::exists(file));
    EXPECT_EQ(test::ReadBytes(moved), "main");
    EXPECT_EQ(test::ReadBytes(dir / "store.corrupt-S-3-wal"), "log");
    EXPECT_EQ(test::ReadBytes(dir / "store.corrupt-S-3-shm"), "index");
    EXPECT_EQ(test::ReadBytes(dir / "store.corrupt-S"), "first");
    EXPECT_EQ(test::ReadBytes(dir / "store.corrupt-S-2-wal"), "x");
}

TEST(MoveAside, AMissingFileIsAnErrorAndNoName) {
    test::TempDir dir;
    std::error_code error;
    EXPECT_TRUE(MoveAside(dir / "absent", "S", error).empty());
    EXPECT_TRUE(error);
}

TEST(MoveAside, StampIsUtcTimeSafeForFileNames) {
    const std::string stamp = UtcStamp();
    std::string shape = stamp;  // digits become '9': "99999999T999999Z"
    for (char& c : shape)
        if (std::isdigit(static_cast<unsigned char>(c))) c = '9';
    EXPECT_EQ(shape, "99999999T999999Z") << stamp;
}

}  // namespace
}  // namespace ft
