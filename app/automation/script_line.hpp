#pragma once
// Splits one line of an automation script into words: blanks separate them, "double quotes" keep
// blanks inside one word (\" and \\ escape), and # outside quotes starts a comment.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ft {

struct ScriptLine {
    std::vector<std::string> words;  // empty for a blank or comment-only line
    std::string error;               // set when the line cannot be split (an unclosed quote)
};

ScriptLine SplitScriptLine(const std::string& line);

// Whole-word numbers: nothing may follow the digits; floats must be finite.
std::optional<int32_t> ParseInt(const std::string& word);
std::optional<float> ParseFloat(const std::string& word);

}  // namespace ft
