#pragma once
// A designer-tuned data file (TOML) read with built-in defaults: every problem with the file or a value
// is logged with the file, line, key and reason, and the default stands. Nothing here throws.
#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/config/value_range.hpp"

namespace ft {

class DataFile {
public:
    // How much of the parser's own wording a syntax error may show; Hide drops quoted fragments of
    // the text, for files that hold secrets.
    enum class ErrorDetail { Show, Hide };
    // Whether a value may be quoted in a message (no getter quotes values today; Secret also names it so).
    enum class Value { Plain, Secret };

    // An empty file: every read gives its default and logs nothing.
    DataFile();
    ~DataFile();
    DataFile(DataFile&&) noexcept;
    DataFile& operator=(DataFile&&) noexcept;

    // Reads a file: missing means all defaults (one info line); a syntax error is logged once. A folder, a
    // FIFO or another special file and a file over kSmallFileLimit bytes are refused with one warning
    // before they are read, non-ASCII text where the TOML library cannot take it (see toml_guard.hpp)
    // before it is parsed.
    static DataFile Load(const std::filesystem::path& path, ErrorDetail detail = ErrorDetail::Show);
    // Reads text already in memory, as Load reads a file's contents; `name` stands for the file in reports.
    static DataFile Parse(std::string_view text, std::string name, ErrorDetail detail = ErrorDetail::Show);
    // The data file of a scene: <assets>/<scene>.toml.
    static DataFile LoadScene(std::string_view scene);

    // True when the file was found and parsed.
    bool loaded() const;
    const std::string& path() const;
    bool Has(std::string_view key) const;
    // The line of the key's value in the file, 0 when absent.
    int LineOf(std::string_view key) const;

    // Keys are dotted paths into the file's tables ("levels.walk_time"). A float also accepts a whole number.
    float GetFloat(std::string_view key, float fallback) const;
    int GetInt(std::string_view key, int fallback) const;
    bool GetBool(std::string_view key, bool fallback) const;
    std::string GetString(std::string_view key, std::string_view fallback, Value kind = Value::Plain) const;
    // A non-empty array of numbers; one bad element rejects the whole array.
    std::vector<float> GetFloatArray(std::string_view key, std::vector<float> fallback) const;
    // The same, but a value (an element of an array) outside `range` is reported and the fallback returned.
    float GetFloat(std::string_view key, float fallback, ValueRange range) const;
    int GetInt(std::string_view key, int fallback, ValueRange range) const;
    std::vector<float> GetFloatArray(std::string_view key, std::vector<float> fallback,
                                     ValueRange range) const;
    // A non-empty array of strings.
    std::vector<std::string> GetStringArray(std::string_view key, std::vector<std::string> fallback) const;

    // Logs a problem with a value once per key: "<file>:<line>: <what> "<key>" <reason>; ...".
    void Report(std::string_view key, std::string_view reason, Value kind = Value::Plain) const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace ft
