#pragma once
// Captures log lines with their level while alive, so a test can tell a warning from an error.
#include <string>
#include <utility>
#include <vector>

#include "platform/core/log.hpp"

namespace ft::test {

class LevelLog : public LogSink {
public:
    LevelLog() : previous_(Log::SetSink(this)) {}
    ~LevelLog() override { Log::SetSink(previous_); }
    void Write(LogLevel level, std::string_view line) override {
        lines.emplace_back(level, std::string(line));
    }

    std::vector<std::pair<LogLevel, std::string>> lines;

private:
    LogSink* previous_;
};

}  // namespace ft::test
