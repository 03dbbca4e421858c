/*
 * Checks how DataFile reads TOML and what it does when a file or a value cannot be used. The tests
 * write a file into a TempDir, load it while a LevelledLog is alive, then compare the getters'
 * results and the captured lines. Two parameterised suites cover files refused as a whole and
 * single bad values in a file that loads. The log must exist before the load, because it catches
 * only what is written during its life.
 */
#include "platform/config/data_file.hpp"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

#include "platform/config/small_file.hpp"
#include "tests/platform/config/levelled_log.hpp"
#include "tests/platform/config/temp_dir.hpp"

namespace ft {
namespace {

using test::LevelledLog;
using test::TempDir;
using testing::HasSubstr;

constexpr const char* kGoodFile = R"(# a scene's tuning
speed = 2.5
whole_speed = 3
lives = 4
negative = -7
hard_mode = true
title = "Glass"

[levels]
time = [60, 45.5, 30]
scenes = ["A", "B"]
)";

TEST(DataFile, ReadsEveryTypeAndLogsNothing) {
    TempDir dir;
    LevelledLog log;
    const DataFile f = DataFile::Load(dir.Write("scene.toml", kGoodFile));
    EXPECT_TRUE(f.loaded());
    EXPECT_FLOAT_EQ(f.GetFloat("speed", 0), 2.5f);
    EXPECT_FLOAT_EQ(f.GetFloat("whole_speed", 0), 3.0f);  // a whole number is a fine float
    EXPECT_EQ(f.GetInt("lives", 0), 4);
    EXPECT_EQ(f.GetInt("negative", 0), -7);
    EXPECT_TRUE(f.GetBool("hard_mode", false));
    EXPECT_EQ(f.GetString("title", "x"), "Glass");
    EXPECT_EQ(f.GetFloatArray("levels.time", {}), (std::vector<float>{60, 45.5f, 30}));
    EXPECT_EQ(f.GetStringArray("levels.scenes", {}), (std::vector<std::string>{"A", "B"}));
    EXPECT_EQ(f.LineOf("levels.time"), 10);
    // The list holds entries of all levels, so even an info line fails here.
    EXPECT_TRUE(log.entries.empty());
}

TEST(DataFile, MissingFileGivesDefaultsWithAtMostOneInfoLine) {
    TempDir dir;
    LevelledLog log;
    const DataFile f = DataFile::Load(dir.path() / "absent.toml");
    EXPECT_FALSE(f.loaded());
    EXPECT_FLOAT_EQ(f.GetFloat("speed", 1.5f), 1.5f);
    EXPECT_EQ(f.GetInt("lives", 3), 3);
    EXPECT_FALSE(f.GetBool("hard_mode", false));
    EXPECT_EQ(f.GetString("title", "Red"), "Red");
    EXPECT_EQ(f.GetFloatArray("levels.time", {1, 2}), (std::vector<float>{1, 2}));
    // Five different keys were asked for above, so one line per missing key would be too many.
    EXPECT_LE(log.Count(LogLevel::Info), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning) + log.Count(LogLevel::Error), 0);
}

TEST(DataFile, SyntaxErrorIsReportedOnceWithLineAndEveryDefaultStands) {
    TempDir dir;
    LevelledLog log;
    const auto path =
        dir.Write("broken.toml", "speed = 2.5\nlives = 4\ntitle = \"unterminated\nhard_mode = true\n");
    const DataFile f = DataFile::Load(path);
    EXPECT_FALSE(f.loaded());
    // Values before the error are not half-used either.
    EXPECT_FLOAT_EQ(f.GetFloat("speed", 9), 9);
    EXPECT_EQ(f.GetInt("lives", 1), 1);
    EXPECT_FALSE(f.GetBool("hard_mode", false));
    // Text joins the warnings of a level, so pinning the count to one proves that the three
    // fragments below come from the same message.
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    const std::string warning = log.Text(LogLevel::Warning);
    EXPECT_THAT(warning, HasSubstr(path.string() + ":3:"));
    EXPECT_THAT(warning, HasSubstr("syntax error"));
    EXPECT_THAT(warning, HasSubstr("string"));  // the parser's reason
}

// Files refused before the parser sees them: one warning with the path and the reason, every default stands.
struct RefusedFile {
    // Becomes the end of the test's name, so it must be unique in the table and hold nothing but
    // letters, digits and underscores.
    const char* name;
    // Builds the offending path. It is a function because the folder does not exist until the test
    // runs.
    std::function<std::filesystem::path(const TempDir&)> make;
    const char* reason;
};

class DataFileRefused : public testing::TestWithParam<RefusedFile> {};

TEST_P(DataFileRefused, IsReportedOnceAndEveryDefaultStands) {
    TempDir dir;
    const auto path = GetParam().make(dir);
    LevelledLog log;
    const DataFile f = DataFile::Load(path);
    EXPECT_FALSE(f.loaded());
    // The regular-file cases that set lives give it 4, so a result of 2 shows that nothing was
    // taken from them.
    EXPECT_EQ(f.GetInt("lives", 2), 2);
    ASSERT_EQ(log.Count(LogLevel::Warning), 1);
    EXPECT_THAT(log.Text(LogLevel::Warning), HasSubstr(path.string()));
    EXPECT_THAT(log.Text(LogLevel::Warning), HasSubstr(GetParam().reason));
}

// The last argument names the tests after their cases instead of numbering them.
INSTANTIATE_TEST_SUITE_P(
    Files, DataFileRefused,
    testing::Values(RefusedFile{"Folder",
                                [](const TempDir& d) {
                                    std::filesystem::create_directories(d.path() / "folder.toml");
                                    return d.path() / "folder.toml";
                                },
                                "is a folder"},
                    // Opening a FIFO without a writer for reading would wait for ever.
                    RefusedFile{"Fifo",
                                [](const TempDir& d) {
                                    const auto path = d.path() / "fifo.toml";
                                    // A failed mkfifo would leave no file at all, which is a
                                    // different case from the one meant here. ASSERT_EQ is no
                                    // option, because it needs a function that returns void.
                                    EXPECT_EQ(mkfifo(path.c_str(), 0600), 0);
                                    return path;
                                },
                                "not a regular file"},
                    RefusedFile{"OverOneMegabyte",
                                [](const TempDir& d) {
                                    // The first line is 10 bytes and the filler adds
                                    // kSmallFileLimit more, so the file is 10 bytes over. A run of
                                    // # is a valid comment, which leaves the size as the one
                                    // reason to refuse it.
                                    return d.Write("big.toml",
                                                   "lives = 4\n" + std::string(kSmallFileLimit, '#'));
                                },
                                "larger than"},
                    // The TOML library reaches undefined behaviour on this line.
                    RefusedFile{
                        "NonAsciiBareKey",
                        [](const TempDir& d) { return d.Write("key.toml", "lives = 4\nb\xc3\xb6ts = 40\n"); },
                        ":2:2: syntax error: a character that is not ASCII"},
                    RefusedFile{"NonAsciiInALiteralString",
                                [](const TempDir& d) {
                                    // Columns count from 1: the text up to and including the
                                    // opening quote takes eight, G and l take two more, so the
                                    // first byte of the two-byte letter stands at column 11.
                                    return d.Write("text.toml", "lives = 4\nname = 'Gl\xc3\xa4s'\n");
                                },
                                ":2:11: syntax error: a character that is not ASCII"},
                    RefusedFile{"NotUtf8InAString",
                                [](const TempDir& d) { return d.Write("text.toml", "name = \"Gl\xe4s\"\n"); },
                                ":1:11: syntax error"}),
    [](const testing::TestParamInfo<RefusedFile>& info) { return std::string(info.param.name); });

TEST(DataFile, NonAsciiTextInStringsAndCommentsIsRead) {
    TempDir dir;
    LevelledLog log;
    // The title holds an escaped quote before its last character: a reader that took it for the
    // end of the string would see the bytes after it as lying outside. When editing, remember that
    // a C++ hex escape swallows all hex digits that follow, so no digit or letter from a to f may
    // come straight after one.
    const DataFile f = DataFile::Load(dir.Write("scene.toml",
                                                "# B\xc3\xb6te \xe2\x82\xac\n"
                                                "title = \"Gl\xc3\xa4s \\\" \xf0\x9f\x8e\xb2\" # \xc3\xa9\n"
                                                "names = [\"\xc3\xa9\", \"b\"]\n"
                                                "long = \"\"\"one \\\n  \xc3\xa9\"\"\"\n"
                                                "lives = 4\n"));
    EXPECT_EQ(f.GetString("title", ""), "Gl\xc3\xa4s \" \xf0\x9f\x8e\xb2");
    EXPECT_EQ(f.GetStringArray("names", {}), (std::vector<std::string>{"\xc3\xa9", "b"}));
    // A line-ending backslash joins the lines: the library's faulty test of white space meets an escape.
    EXPECT_EQ(f.GetString("long", ""), "one \xc3\xa9");
    EXPECT_EQ(f.GetInt("lives", 0), 4);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0) << log.Text(LogLevel::Warning);
}

TEST(DataFile, MissingKeyInAFileThatWasReadIsOneInfoLine) {
    TempDir dir;
    LevelledLog log;
    const DataFile f = DataFile::Load(dir.Write("scene.toml", kGoodFile));
    EXPECT_EQ(f.GetInt("levels.count", 12), 12);
    // Asks for the same key again, so the count of 1 below also shows that a repeat adds no line.
    EXPECT_EQ(f.GetInt("levels.count", 12), 12);
    EXPECT_EQ(log.Count(LogLevel::Info), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning), 0);
    EXPECT_THAT(log.Text(LogLevel::Info), HasSubstr("levels.count"));
}

// One bad value in an otherwise good file: the getter returns its default, and a warning names the
// file, the line, the key and the reason.
struct BadValue {
    const char* name;
    const char* value;  // written as line 3 under key "v"
    // Calls one getter on key "v" and tells whether the default came back. The matching function
    // also fixes the type and range that the value is held against.
    std::function<bool(const DataFile&)> readsDefault;
    // A fragment that the warning must contain, matched with its exact case.
    const char* reason;
};

class DataFileBadValue : public testing::TestWithParam<BadValue> {};

TEST_P(DataFileBadValue, DefaultStandsAndTheWarningSaysWhereAndWhy) {
    const BadValue& c = GetParam();
    TempDir dir;
    // The value is pasted in as raw TOML, so cases that mean a string bring their own quotes. The
    // line after it shows whether reading carries on past the bad value.
    const auto path = dir.Write("scene.toml", std::string("ok = 1\n\nv = ") + c.value + "\nafter = 2\n");
    LevelledLog log;
    const DataFile f = DataFile::Load(path);
    // Stops here if the file was refused as a whole, since the getters would then return their
    // defaults for the wrong reason.
    ASSERT_TRUE(f.loaded());
    EXPECT_TRUE(c.readsDefault(f));
    EXPECT_TRUE(c.readsDefault(f));      // read twice, reported once
    EXPECT_EQ(f.GetInt("after", 0), 2);  // the rest of the file is still used
    ASSERT_EQ(log.Count(LogLevel::Warning), 1) << log.Text(LogLevel::Warning);
    const std::string warning = log.Text(LogLevel::Warning);
    EXPECT_THAT(warning, HasSubstr(path.string() + ":3:"));
    EXPECT_THAT(warning, HasSubstr("\"v\""));
    EXPECT_THAT(warning, HasSubstr(c.reason));
}

// Exact comparison is fine, because -1.25 has an exact binary form and the default should come
// back unchanged.
bool FloatDefault(const DataFile& f) {
    return f.GetFloat("v", -1.25f) == -1.25f;
}
bool IntDefault(const DataFile& f) {
    return f.GetInt("v", 77) == 77;
}
bool BoolDefault(const DataFile& f) {
    return f.GetBool("v", true) == true;
}
bool StringDefault(const DataFile& f) {
    return f.GetString("v", "dflt") == "dflt";
}
// The range is what makes 0 and 3.4e38 bad here, as both are ordinary finite floats. The table
// below expects it to run from just above 0 up to 5999.
bool SecondsDefault(const DataFile& f) {
    return f.GetFloat("v", 30, ValueRange::Seconds()) == 30;
}
// Both values used with this, -1 and 2000000000, fit a 32-bit int, so it is the range of 0 to 1000
// that must refuse them and not the width check.
bool CountDefault(const DataFile& f) {
    return f.GetInt("v", 5, ValueRange::NonNegative(1000)) == 5;
}
// One bad element discards the whole array: for [30, 0] the result must be {9, 8}, not a shortened
// {30} or a mixture.
bool TimesDefault(const DataFile& f) {
    return f.GetFloatArray("v", {9, 8}, ValueRange::Seconds()) == std::vector<float>{9, 8};
}
bool ArrayDefault(const DataFile& f) {
    return f.GetFloatArray("v", {9, 8}) == std::vector<float>{9, 8};
}
bool NamesDefault(const DataFile& f) {
    return f.GetStringArray("v", {"Loading"}) == std::vector<std::string>{"Loading"};
}

// Elements count from 0, so in [1, "two", 3] the fault is at element 1. Similar cases take
// different paths: 1e300 is finite as a double but beyond a float's maximum of about 3.4e38, while
// inf is not finite at all. 3.0 is refused as an int although it has no fraction, and 3000000000
// is whole but above 2147483647.
INSTANTIATE_TEST_SUITE_P(
    Cases, DataFileBadValue,
    testing::Values(BadValue{"FloatFromString", "\"fast\"", FloatDefault, "found a string"},
                    BadValue{"FloatFromBool", "true", FloatDefault, "found a boolean"},
                    BadValue{"FloatNan", "nan", FloatDefault, "finite"},
                    BadValue{"FloatInfinite", "inf", FloatDefault, "finite"},
                    BadValue{"FloatBeyondRange", "1e300", FloatDefault, "float range"},
                    BadValue{"IntFromDecimal", "3.5", IntDefault, "whole number"},
                    BadValue{"IntFromWholeDecimal", "3.0", IntDefault, "whole number"},
                    BadValue{"IntBeyond32Bits", "3000000000", IntDefault, "32-bit"},
                    BadValue{"IntFromString", "\"4\"", IntDefault, "found a string"},
                    BadValue{"BoolFromNumber", "1", BoolDefault, "true or false"},
                    BadValue{"StringFromNumber", "5", StringDefault, "found a whole number"},
                    BadValue{"ArrayFromNumber", "5", ArrayDefault, "array"},
                    BadValue{"ArrayWithString", "[1, \"two\", 3]", ArrayDefault, "element 1"},
                    BadValue{"ArrayWithNan", "[1, nan]", ArrayDefault, "element 1"},
                    BadValue{"EmptyArray", "[]", ArrayDefault, "empty"},
                    BadValue{"NamesWithNumber", "[\"A\", 2]", NamesDefault, "element 1"},
                    BadValue{"FloatFromTable", "{ x = 1 }", FloatDefault, "found a table"},
                    BadValue{"TimeZero", "0", SecondsDefault,
                             "must be more than 0 and at most 5999, found 0"},
                    BadValue{"TimeAbsurd", "3.4e38", SecondsDefault, "at most 5999, found 3.4e+38"},
                    BadValue{"TimeNotANumber", "\"soon\"", SecondsDefault, "found a string"},
                    BadValue{"CountNegative", "-1", CountDefault, "must be at least 0 and at most 1000"},
                    BadValue{"CountAbsurd", "2000000000", CountDefault, "found 2e+09"},
                    BadValue{"TimesWithZero", "[30, 0]", TimesDefault, "element 1 must be more than 0"},
                    BadValue{"TimesWithNegative", "[-5]", TimesDefault, "element 0 must be more than 0"}),
    [](const testing::TestParamInfo<BadValue>& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace ft
