/*
 * Loads a TOML text and hands out typed values, each read with a fallback supplied by the caller.
 * Load reads the bytes, Parse screens them for non-ASCII characters and then builds the table held
 * in Impl. Every getter looks its key up in that table, checks the type without converting strings
 * or booleans, and returns the fallback when the check fails. Missing keys and bad values share
 * one set of already reported keys, so the first message about a key is its only one. A failed
 * load leaves the table empty, and the getters then return fallbacks without a line per missing
 * key.
 */
#include "platform/config/data_file.hpp"

#include <toml++/toml.h>
#include <cmath>
#include <limits>
#include <optional>
#include <set>
#include <system_error>

#include "platform/config/assets_dir.hpp"
#include "platform/config/small_file.hpp"
#include "platform/config/toml_guard.hpp"
#include "platform/core/log.hpp"

namespace ft {
namespace fs = std::filesystem;

// Keeps the toml++ types out of the header. `table` stays empty and `loaded` false until a parse
// succeeds. Even the const getters insert into `reported`, so two threads must not read one
// DataFile at once without a lock.
struct DataFile::Impl {
    std::string path;
    toml::table table;
    bool loaded = false;
    // Getters run while scenes are built, some more than once: each key is reported only once.
    mutable std::set<std::string, std::less<>> reported;
};

namespace {

// The words complete the "must be ..., found ..." sentence built by Found, hence the articles.
const char* Describe(toml::node_type type) {
    switch (type) {
        case toml::node_type::string:
            return "a string";
        case toml::node_type::integer:
            return "a whole number";
        case toml::node_type::floating_point:
            return "a decimal number";
        case toml::node_type::boolean:
            return "a boolean";
        case toml::node_type::array:
            return "an array";
        case toml::node_type::table:
            return "a table";
        case toml::node_type::date:
        case toml::node_type::time:
        case toml::node_type::date_time:
            return "a date or time";
        case toml::node_type::none:
            break;
    }
    return "nothing";
}

std::string Found(const char* expected, const toml::node& node) {
    return std::string("must be ") + expected + ", found " + Describe(node.type());
}

// A node that is a number yet was refused by AsFloat has the right type, so the message names the
// range instead: 1e39 gives the finite-number text, while "abc" gives "must be a number, found a
// string".
std::string NotANumber(const toml::node& node) {
    return node.is_number() ? std::string("must be a finite number within the float range")
                            : Found("a number", node);
}

// The parser quotes the characters it choked on; a file holding a secret must not have them logged.
std::string WithoutQuotes(std::string_view text) {
    std::string out;
    bool quoted = false;
    for (char c : text) {
        // Each quote flips the state, and the closing one adds the dots: "saw 'abc' here" becomes
        // "saw '...' here". A quote that never closes drops the rest of the text.
        if (c == '\'') {
            out += quoted ? "...'" : "'";
            quoted = !quoted;
        } else if (!quoted) {
            out += c;
        }
    }
    return out;
}

// A number a designer meant, or nullopt: whole numbers convert, non-finite and out-of-range values do not.
std::optional<float> AsFloat(const toml::node& node) {
    double d = 0;
    if (auto i = node.value_exact<int64_t>())
        d = static_cast<double>(*i);
    else if (auto f = node.value_exact<double>())
        d = *f;
    else
        return std::nullopt;
    // The check comes before the cast because converting a double beyond the float range is
    // undefined behaviour. TOML can spell inf and nan, so those reach this point too.
    if (!std::isfinite(d) || std::abs(d) > std::numeric_limits<float>::max()) return std::nullopt;
    return static_cast<float>(d);
}

}  // namespace

// The constructor, destructor and moves are defined here because unique_ptr needs the complete
// Impl to delete it. A moved-from DataFile holds a null impl_, so it may only be assigned to or
// destroyed: every other member dereferences the pointer.
DataFile::DataFile() : impl_(std::make_unique<Impl>()) {}
DataFile::~DataFile() = default;
DataFile::DataFile(DataFile&&) noexcept = default;
DataFile& DataFile::operator=(DataFile&&) noexcept = default;

DataFile DataFile::Load(const fs::path& path, ErrorDetail detail) {
    DataFile file;
    file.impl_->path = path.string();
    std::string text, error;
    bool missing = false;
    if (!ReadSmallFile(path, kSmallFileLimit, text, error, missing)) {
        if (missing)
            Log::Info(file.impl_->path + ": not found; every value keeps its built-in default");
        else
            Log::Warning(file.impl_->path + ": " + error + "; every value keeps its built-in default");
        return file;
    }
    // Parse builds a DataFile of its own, so the path travels along as its name, and `detail`
    // decides how much of a syntax error is shown.
    return Parse(text, file.impl_->path, detail);
}

DataFile DataFile::Parse(std::string_view text, std::string name, ErrorDetail detail) {
    DataFile file;
    file.impl_->path = std::move(name);
    const TomlAscii ascii = MakeTomlAscii(text);
    // Must run before the parser, which is given the converted `ascii.text` and not the original
    // text.
    if (ascii.refused) {
        Log::Warning(file.impl_->path + ":" + std::to_string(ascii.refused->line) + ":" +
                     std::to_string(ascii.refused->column) +
                     ": syntax error: a character that is not ASCII may stand only in a \"double-quoted\" "
                     "string or a comment (and there not after a backslash)"
                     "; every value keeps its built-in default");
        return file;
    }
    try {
        file.impl_->table = toml::parse(ascii.text, file.impl_->path);
        // Reached only if toml::parse did not throw. On a syntax error the assignment above never
        // happens, so the table is still empty and every lookup misses.
        file.impl_->loaded = true;
    } catch (const toml::parse_error& e) {
        const std::string_view what = e.description();
        const std::string reason = detail == ErrorDetail::Hide ? WithoutQuotes(what) : std::string(what);
        Log::Warning(file.impl_->path + ":" + std::to_string(e.source().begin.line) + ":" +
                     std::to_string(e.source().begin.column) + ": syntax error: " + reason +
                     "; every value keeps its built-in default");
    }
    return file;
}

DataFile DataFile::LoadScene(std::string_view scene) {
    return Load(FindAssetsDir() / (std::string(scene) + ".toml"));
}

bool DataFile::loaded() const {
    return impl_->loaded;
}
const std::string& DataFile::path() const {
    return impl_->path;
}

namespace {

// at_path walks the dotted key table by table: "levels.walk_time" finds walk_time inside [levels].
// A missing step anywhere on the way gives nullptr, not an exception.
const toml::node* Lookup(const toml::table& table, std::string_view key) {
    return toml::at_path(table, key).node();
}

}  // namespace

bool DataFile::Has(std::string_view key) const {
    return Lookup(impl_->table, key) != nullptr;
}

int DataFile::LineOf(std::string_view key) const {
    const toml::node* node = Lookup(impl_->table, key);
    return node ? static_cast<int>(node->source().begin.line) : 0;
}

// The set is shared with Find and keyed by name alone, so a second problem with the same key stays
// silent even if its reason differs. The line number is 0 when the key is absent.
void DataFile::Report(std::string_view key, std::string_view reason, Value kind) const {
    if (!impl_->reported.emplace(key).second) return;
    std::string line = impl_->path + ":" + std::to_string(LineOf(key)) + ": \"" + std::string(key) + "\" " +
                       std::string(reason);
    if (kind == Value::Secret) line += " (value hidden)";
    Log::Warning(line + "; the built-in value stands");
}

namespace {

// The node behind a key, or nullptr; a key missing from a file that was read is worth one info line.
const toml::node* Find(const DataFile& file, const toml::table& table, std::string_view key,
                       std::set<std::string, std::less<>>& reported) {
    const toml::node* node = Lookup(table, key);
    // The loaded() test keeps a missing or broken file to the single message already logged for
    // it. The key is recorded only when that test passes.
    if (!node && file.loaded() && reported.emplace(key).second)
        Log::Info(file.path() + ": no \"" + std::string(key) + "\"; the built-in value stands");
    return node;
}

}  // namespace

float DataFile::GetFloat(std::string_view key, float fallback) const {
    const toml::node* node = Find(*this, impl_->table, key, impl_->reported);
    if (!node) return fallback;
    if (auto f = AsFloat(*node)) return *f;
    Report(key, NotANumber(*node));
    return fallback;
}

// No rounding takes place: 3.0 is a decimal number to TOML and is refused, although GetFloat
// accepts 3.
int DataFile::GetInt(std::string_view key, int fallback) const {
    const toml::node* node = Find(*this, impl_->table, key, impl_->reported);
    if (!node) return fallback;
    auto i = node->value_exact<int64_t>();
    if (!i) {
        Report(key, Found("a whole number", *node));
        return fallback;
    }
    // TOML integers have 64 bits, so the comparison is made before narrowing. 3000000000 is
    // refused here; the cast alone would turn it into a negative number.
    if (*i < std::numeric_limits<int>::min() || *i > std::numeric_limits<int>::max()) {
        Report(key, "is out of the 32-bit range");
        return fallback;
    }
    return static_cast<int>(*i);
}

// Only the TOML words true and false pass; 1 or "true" in quotes is reported and gives the
// fallback.
bool DataFile::GetBool(std::string_view key, bool fallback) const {
    const toml::node* node = Find(*this, impl_->table, key, impl_->reported);
    if (!node) return fallback;
    if (auto b = node->value_exact<bool>()) return *b;
    Report(key, Found("true or false", *node));
    return fallback;
}

// An empty string counts as a valid value and is returned as it is; a caller that cannot use one
// has to check for it, as ReadText in the settings does.
std::string DataFile::GetString(std::string_view key, std::string_view fallback, Value kind) const {
    const toml::node* node = Find(*this, impl_->table, key, impl_->reported);
    if (!node) return std::string(fallback);
    if (auto s = node->value_exact<std::string>()) return *s;
    Report(key, Found("a string", *node), kind);
    return std::string(fallback);
}

std::vector<float> DataFile::GetFloatArray(std::string_view key, std::vector<float> fallback) const {
    const toml::node* node = Find(*this, impl_->table, key, impl_->reported);
    if (!node) return fallback;
    const toml::array* array = node->as_array();
    if (!array) {
        Report(key, Found("an array of numbers", *node));
        return fallback;
    }
    // An empty array is refused, so a caller with a non-empty fallback can rely on at least one
    // element.
    if (array->empty()) {
        Report(key, "is empty");
        return fallback;
    }
    std::vector<float> values;
    values.reserve(array->size());
    for (size_t i = 0; i < array->size(); ++i) {
        auto f = AsFloat((*array)[i]);
        if (!f) {
            Report(key, "element " + std::to_string(i) + " " + NotANumber((*array)[i]));
            // The elements collected so far are thrown away, since a list with a gap would shift
            // the later values to wrong positions.
            return fallback;
        }
        values.push_back(*f);
    }
    return values;
}

// The plain getter has already dealt with a missing or mistyped value, so its fallback passes
// through the range check as well. Callers should give a fallback inside the range, or it is
// reported like a value from the file.
float DataFile::GetFloat(std::string_view key, float fallback, ValueRange range) const {
    const float value = GetFloat(key, fallback);
    if (range.Contains(value)) return value;
    Report(key, range.Refusal(value));
    return fallback;
}

int DataFile::GetInt(std::string_view key, int fallback, ValueRange range) const {
    const int value = GetInt(key, fallback);
    if (range.Contains(value)) return value;
    Report(key, range.Refusal(value));
    return fallback;
}

std::vector<float> DataFile::GetFloatArray(std::string_view key, std::vector<float> fallback,
                                           ValueRange range) const {
    // The fallback is passed as a copy because it is needed again below if an element is out of
    // range.
    std::vector<float> values = GetFloatArray(key, fallback);
    for (size_t i = 0; i < values.size(); ++i) {
        // One element outside rejects the whole array: with an upper limit of 1, [0.5, 3, 0.2]
        // reports element 1 and returns the fallback.
        if (range.Contains(values[i])) continue;
        Report(key, "element " + std::to_string(i) + " " + range.Refusal(values[i]));
        return fallback;
    }
    return values;
}

// Follows the rules of GetFloatArray: a wrong type, an empty array or a single element that is not
// a string gives the whole fallback. Empty strings inside the array are accepted.
std::vector<std::string> DataFile::GetStringArray(std::string_view key,
                                                  std::vector<std::string> fallback) const {
    const toml::node* node = Find(*this, impl_->table, key, impl_->reported);
    if (!node) return fallback;
    const toml::array* array = node->as_array();
    if (!array) {
        Report(key, Found("an array of strings", *node));
        return fallback;
    }
    if (array->empty()) {
        Report(key, "is empty");
        return fallback;
    }
    std::vector<std::string> values;
    for (size_t i = 0; i < array->size(); ++i) {
        auto s = (*array)[i].value_exact<std::string>();
        if (!s) {
            Report(key, "element " + std::to_string(i) + " " + Found("a string", (*array)[i]));
            return fallback;
        }
        values.push_back(std::move(*s));
    }
    return values;
}

}  // namespace ft
