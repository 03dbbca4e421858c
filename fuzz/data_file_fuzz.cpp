// Fuzz target: any bytes as a designer's data file, read back through every kind of getter.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "platform/config/data_file.hpp"
#include "platform/core/log.hpp"

namespace {

// Millions of inputs each log a line or two: writing them out would be most of the run.
class Silence : public ft::LogSink {
public:
    void Write(ft::LogLevel, std::string_view) override {}
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Silence silence;
    ft::Log::SetSink(&silence);
    const ft::DataFile file =
        ft::DataFile::Parse(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.toml");
    // The keys the seed corpus uses, nested ones and array paths among them.
    for (const char* key : {"a", "b", "t.a", "t.b", "t.a.b", "a[0]", "t.a[1]", "levels.level_time", ""}) {
        file.GetFloat(key, 1.0f);
        file.GetFloat(key, 1.0f, ft::ValueRange::Seconds());
        file.GetInt(key, 1);
        file.GetInt(key, 1, ft::ValueRange::NonNegative(1000));
        file.GetBool(key, false);
        file.GetString(key, "x");
        file.GetFloatArray(key, {1.0f});
        file.GetFloatArray(key, {1.0f}, ft::ValueRange::Positive(10));
        file.GetStringArray(key, {"x"});
        file.LineOf(key);
    }
    ft::Log::SetSink(nullptr);
    return 0;
}
