/*
 * Turns the text of a script line into words, and single words into numbers. The splitter reads
 * left to right with one index that the quoted-word reader moves on, and returns either words or
 * an error, not both. The number parsers give no value for bad input, so each command words its
 * own failure.
 */
#include "app/automation/script_line.hpp"

#include <cctype>
#include <charconv>
#include <cmath>

namespace ft {
namespace {

bool IsBlank(char c) {
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

// Reads a quoted word starting after its opening quote; false when the line ends first.
bool ReadQuoted(const std::string& line, size_t& i, std::string& word) {
    for (; i < line.size(); ++i) {
        const char c = line[i];
        if (c == '"') {
            ++i;
            return true;
        }
        // Skips the backslash so that the next character is added as it is. Before any other
        // character the backslash is kept.
        if (c == '\\' && i + 1 < line.size() && (line[i + 1] == '"' || line[i + 1] == '\\')) ++i;
        word += line[i];
    }
    return false;
}

}  // namespace

ScriptLine SplitScriptLine(const std::string& line) {
    ScriptLine out;
    size_t i = 0;
    while (i < line.size()) {
        if (IsBlank(line[i])) {
            ++i;
            continue;
        }
        // Tested only where a word would start, so a#b stays one word.
        if (line[i] == '#') break;
        std::string word;
        if (line[i] == '"') {
            ++i;
            if (!ReadQuoted(line, i, word)) {
                out.error = "unclosed quote";
                out.words.clear();
                return out;
            }
        } else {
            while (i < line.size() && !IsBlank(line[i])) word += line[i++];
        }
        out.words.push_back(std::move(word));
    }
    return out;
}

std::optional<int32_t> ParseInt(const std::string& word) {
    int32_t value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    // Parsing stops at the first character that does not fit: "12x" reads 12 but stops short of
    // the end, so it is refused. Numbers out of range set the error code.
    if (ec != std::errc() || ptr != end || word.empty()) return std::nullopt;
    return value;
}

std::optional<float> ParseFloat(const std::string& word) {
    float value = 0;
    const char* end = word.data() + word.size();
    auto [ptr, ec] = std::from_chars(word.data(), end, value);
    if (ec != std::errc() || ptr != end || word.empty() || !std::isfinite(value)) return std::nullopt;
    return value;
}

}  // namespace ft
