#include "tugofwar/game_utility.hpp"

namespace ft {
namespace {

constexpr char kSuffixes[] = {'K', 'M', 'B', 'T', 'Q'};
constexpr size_t kLetters = sizeof kSuffixes;

}  // namespace

std::string GameUtility::FormatFloatToReadableString(int64_t value) {
    if (value < 1000) return std::to_string(value);
    // Working on the digits themselves keeps every 64-bit amount exact: a float would already show
    // 99 999 999 as 100M.
    const std::string digits = std::to_string(value);
    const size_t groups = (digits.size() - 1) / 3;
    if (groups > kLetters) return digits.substr(0, digits.size() - 3 * kLetters) + kSuffixes[kLetters - 1];
    const size_t whole = digits.size() - 3 * groups;
    std::string text = digits.substr(0, 3);
    if (whole < 3) text.insert(whole, ".");
    return text + kSuffixes[groups - 1];
}

}  // namespace ft
