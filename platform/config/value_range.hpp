#pragma once
// The values a tuning number may take. Readers of data files pass one to DataFile's getters, which report a
// value outside it (file, line, key, reason) and return the built-in value instead:
//
//     t.levelTime = data.GetFloatArray("levels.level_time", t.levelTime, ValueRange::Seconds());
//     t.bots = data.GetInt("runners.bots", t.bots, ValueRange::NonNegative(1000));
//     t.speed = data.GetFloat("runners.speed", t.speed, ValueRange::Positive(50));
#include <string>

namespace ft {

struct ValueRange {
    double low = 0;
    double high = 0;
    bool lowIncluded = true;

    // A duration on the level timer: more than 0 and at most 99:59.
    static constexpr ValueRange Seconds() { return {0, 5999, false}; }
    // More than 0 and at most `high`: speeds that must move, sizes, table entries.
    static constexpr ValueRange Positive(double high) { return {0, high, false}; }
    // From 0 to `high`: counts, and speeds where 0 means standing still.
    static constexpr ValueRange NonNegative(double high) { return {0, high, true}; }
    // From `low` to `high`, both included.
    static constexpr ValueRange Between(double low, double high) { return {low, high, true}; }

    constexpr bool Contains(double value) const {
        return (lowIncluded ? value >= low : value > low) && value <= high;
    }
    // The rule in words, for a report: "must be more than 0 and at most 5999".
    std::string Describe() const;
    // The rule and what broke it: "must be more than 0 and at most 5999, found -1".
    std::string Refusal(double value) const;
};

}  // namespace ft
