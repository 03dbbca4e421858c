/*
 * Sends log lines to one current sink, standard error unless another is set. A capture installs
 * itself when built and puts the former sink back when destroyed, so nested captures must end in
 * reverse order.
 */
#include "platform/core/log.hpp"

#include <cstdio>

namespace ft {
namespace {

class StderrSink : public LogSink {
public:
    void Write(LogLevel level, std::string_view line) override {
        // Indexed by the level's value, so the order must match LogLevel.
        static constexpr const char* kPrefix[] = {"", "warning: ", "error: "};
        std::fprintf(stderr, "%s%.*s\n", kPrefix[static_cast<int>(level)], static_cast<int>(line.size()),
                     line.data());
    }
};

StderrSink gStderr;
LogSink* gSink = &gStderr;

}  // namespace

void Log::Write(LogLevel level, std::string_view line) { gSink->Write(level, line); }

LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = gSink;
    gSink = sink ? sink : &gStderr;
    return previous;
}

LogCapture::LogCapture() : previous_(Log::SetSink(this)) {}
LogCapture::~LogCapture() { Log::SetSink(previous_); }

void LogCapture::Write(LogLevel, std::string_view line) { lines.emplace_back(line); }

int LogCapture::Count(std::string_view text) const {
    int n = 0;
    // A line holding the text twice counts once.
    for (const auto& line : lines) n += line.find(text) != std::string::npos;
    return n;
}

}  // namespace ft
