// Fuzz target: any bytes as an automation script, split line by line into words and numbers.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/automation/script_line.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    std::string_view text(reinterpret_cast<const char*>(data), size);
    while (!text.empty()) {
        const size_t end = text.find('\n');
        const ft::ScriptLine line = ft::SplitScriptLine(std::string(text.substr(0, end)));
        for (const std::string& word : line.words) {
            ft::ParseInt(word);
            ft::ParseFloat(word);
        }
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
    }
    return 0;
}
