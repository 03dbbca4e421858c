#pragma once
// The game's diagnostic log: fixed English lines, written to a replaceable sink.
#include <string>
#include <string_view>
#include <vector>

namespace ft {

enum class LogLevel { Info, Warning, Error };

class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(LogLevel level, std::string_view line) = 0;
};

class Log {
public:
    static void Info(std::string_view line) { Write(LogLevel::Info, line); }
    static void Warning(std::string_view line) { Write(LogLevel::Warning, line); }
    static void Error(std::string_view line) { Write(LogLevel::Error, line); }
    static void Write(LogLevel level, std::string_view line);
    // Replaces the sink (nullptr restores standard error); returns the previous one.
    static LogSink* SetSink(LogSink* sink);
};

// Keeps every line while alive, for tests; restores the previous sink on destruction.
class LogCapture : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    void Write(LogLevel level, std::string_view line) override;
    // How many captured lines contain the text.
    int Count(std::string_view text) const;
    std::vector<std::string> lines;

private:
    LogSink* previous_;
};

}  // namespace ft
