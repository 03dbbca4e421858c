#pragma once
// Captures log lines with their level while alive (the core's LogCapture keeps only the text).
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/log.hpp"

namespace ft::test {

class LevelledLog : public LogSink {
public:
    LevelledLog() : previous_(Log::SetSink(this)) {}
    ~LevelledLog() override { Log::SetSink(previous_); }
    void Write(LogLevel level, std::string_view line) override {
        entries.push_back({level, std::string(line)});
    }

    int Count(LogLevel level) const {
        int n = 0;
        for (const auto& e : entries) n += e.level == level;
        return n;
    }
    // The lines of that level, joined, for assertions that look for several fragments.
    std::string Text(LogLevel level) const {
        std::string out;
        for (const auto& e : entries)
            if (e.level == level) out += e.line + "\n";
        return out;
    }

    struct Entry {
        LogLevel level;
        std::string line;
    };
    std::vector<Entry> entries;

private:
    LogSink* previous_;
};

}  // namespace ft::test
