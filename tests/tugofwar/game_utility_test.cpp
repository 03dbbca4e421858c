// The readable money format over every amount a 64-bit value can hold: three digits cut, never
// rounded, and the letter of the magnitude.
#include "tugofwar/game_utility.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

namespace ft {
namespace {

struct FormatCase {
    int64_t value;
    const char* text;
};

constexpr int64_t kInt32Max = std::numeric_limits<int32_t>::max();
constexpr int64_t kInt64Max = std::numeric_limits<int64_t>::max();
constexpr int64_t kInt64Min = std::numeric_limits<int64_t>::min();

const FormatCase kCases[] = {
    {0, "0"},
    {999, "999"},
    {1000, "1.00K"},
    {1234, "1.23K"},
    {1500, "1.50K"},
    {1999, "1.99K"},  // cut, not 2.00K
    {9999, "9.99K"},
    {12345, "12.3K"},
    {99999, "99.9K"},
    {123456, "123K"},
    {999999, "999K"},
    {1000000, "1.00M"},
    {2500000, "2.50M"},
    {12345678, "12.3M"},
    {99999999, "99.9M"},  // a float would already have made it 100M
    {1234567890, "1.23B"},
    {kInt32Max, "2.14B"},
    {999999999999, "999B"},
    {1000000000000, "1.00T"},
    {999999999999999, "999T"},
    {1000000000000000, "1.00Q"},
    {999999999999999999, "999Q"},
    {1000000000000000000, "1000Q"},  // past the last letter: whole Q, still cut
    {kInt64Max, "9223Q"},
    {-1, "-1"},
    {-999, "-999"},
    {-1000, "-1000"},  // below 1000 are plain digits, whatever the sign
    {kInt64Min, "-9223372036854775808"},
};

TEST(ReadableMoney, CutsToThreeDigitsAndTheMagnitudeLetter) {
    for (const FormatCase& c : kCases)
        EXPECT_EQ(GameUtility::FormatFloatToReadableString(c.value), c.text) << c.value;
}

}  // namespace
}  // namespace ft
