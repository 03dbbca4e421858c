#include "platform/config/toml_guard.hpp"

#include <cstdio>

namespace ft {
namespace {

// The code point of the UTF-8 sequence at the start of `text` and its length, or a length of 0 when the
// bytes are not UTF-8 (overlong forms, surrogates and values past U+10FFFF included).
struct CodePoint {
    char32_t value = 0;
    size_t length = 0;
};

CodePoint DecodeUtf8(std::string_view text) {
    const auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    const size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 ? 2 : 0;
    if (length == 0 || lead >= 0xF5 || text.size() < length) return {};
    char32_t value = lead & (0x7F >> length);
    for (size_t i = 1; i < length; ++i) {
        if ((byte(i) & 0xC0) != 0x80) return {};
        value = (value << 6) | (byte(i) & 0x3F);
    }
    constexpr char32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (value < kSmallest[length] || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) return {};
    return {value, length};
}

// Copies the text, knowing only where strings and comments begin and end, and where the parser expects a
// key or a value.
class Rewriter {
public:
    explicit Rewriter(std::string_view text) : text_(text) { out_.reserve(text.size()); }

    TomlAscii Run() {
        while (at_ < text_.size() && ok_) {
            const char c = text_[at_];
            if (!IsAscii())
                ok_ = false;
            else if (c == '#')
                CopyComment();
            else if ((c == '"' || c == '\'') && OpensString())
                CopyString(c);
            else
                Copy();
            if (c != ' ' && c != '\t') previous_ = Track(c);
        }
        if (!ok_) return {std::move(out_), spot_};
        return {std::move(out_), std::nullopt};
    }

private:
    bool IsAscii() const { return static_cast<unsigned char>(text_[at_]) < 0x80; }
    bool StartsWith(std::string_view s) const { return text_.substr(at_).starts_with(s); }

    void Copy() {
        if (text_[at_] == '\n') {
            ++spot_.line;
            spot_.column = 1;
        } else {
            ++spot_.column;
        }
        out_ += text_[at_++];
    }

    void CopyComment() {
        while (at_ < text_.size() && text_[at_] != '\n' && ok_) {
            if (IsAscii()) {
                Copy();
            } else if (const CodePoint point = DecodeUtf8(text_.substr(at_)); point.length > 0) {
                out_ += '?';
                Skip(point);
            } else {
                ok_ = false;
            }
        }
    }

    void Skip(CodePoint point) {
        at_ += point.length;
        ++spot_.column;
    }

    // A quote opens a string only where the parser starts one: a key at the start of a line, after a dot, in
    // a table header or an inline table; a value after the '=' that ends a key, or in an array. Elsewhere
    // (`x = -1"...`) the parser reads it as part of a broken token.
    bool OpensString() const {
        const char open = nesting_.empty() ? '\0' : nesting_.back();
        if (inKey_)
            return previous_ == '.' || (open == '\0' && previous_ == '\n') ||
                   (open == 'h' && previous_ == '[') ||
                   (open == '{' && (previous_ == '{' || previous_ == ','));
        return previous_ == '=' ||
               (open == '[' && (previous_ == '[' || previous_ == ',' || previous_ == '\n'));
    }

    // Follows whether the parser expects a key or a value, through table headers ('h'), arrays and inline
    // tables; returns the byte to remember as the last one, where an '=' that ends no key counts for none.
    char Track(char c) {
        const char open = nesting_.empty() ? '\0' : nesting_.back();
        switch (c) {
            case '\n':
                if (open == '\0') inKey_ = true;
                break;
            case '=':
                if (!inKey_) return 'x';
                inKey_ = false;
                break;
            case '[':
                nesting_.push_back(inKey_ && (open == '\0' || open == 'h') ? 'h' : '[');
                inKey_ = nesting_.back() == 'h';
                break;
            case '{':
                nesting_.push_back('{');
                inKey_ = true;
                break;
            case ',':
                inKey_ = open == '{';
                break;
            case ']':
            case '}':
                if (!nesting_.empty()) nesting_.pop_back();
                inKey_ = false;
                break;
            default:
                break;
        }
        return c;
    }

    // A string runs to its closing quote; a one-line string also ends at the end of its line, which keeps a
    // stray quote from hiding the rest of the file. Only basic (double-quoted) strings have escapes, so only
    // they can carry a non-ASCII character to the parser.
    void CopyString(char quote) {
        const bool basic = quote == '"';
        const std::string_view triple = basic ? "\"\"\"" : "'''";
        const bool multiline = StartsWith(triple);
        for (size_t i = multiline ? 3 : 1; i > 0; --i) Copy();
        while (at_ < text_.size() && ok_) {
            if (multiline ? StartsWith(triple) : text_[at_] == quote) {
                for (size_t i = multiline ? 3 : 1; i > 0; --i) Copy();
                return;
            }
            if (!multiline && text_[at_] == '\n') return;
            if (!IsAscii()) {
                CopyEscaped(basic);
            } else if (basic && text_[at_] == '\\') {
                Copy();
                // An escape of a non-ASCII character is no escape; "\\" and "\"" are copied whole.
                if (at_ < text_.size() && !IsAscii()) ok_ = false;
                if (at_ < text_.size() && IsAscii() && text_[at_] != '\n') Copy();
            } else {
                Copy();
            }
        }
    }

    void CopyEscaped(bool basic) {
        const CodePoint point = DecodeUtf8(text_.substr(at_));
        if (!basic || point.length == 0) {
            ok_ = false;
            return;
        }
        char escape[12];
        if (point.value <= 0xFFFF)
            std::snprintf(escape, sizeof escape, "\\u%04X", static_cast<unsigned>(point.value));
        else
            std::snprintf(escape, sizeof escape, "\\U%08X", static_cast<unsigned>(point.value));
        out_ += escape;
        Skip(point);
    }

    std::string_view text_;
    size_t at_ = 0;
    std::string out_;
    bool ok_ = true;
    TextSpot spot_;
    char previous_ = '\n';  // the last byte that was not a blank, or the newline that began the text
    bool inKey_ = true;
    std::string nesting_;  // open table headers, arrays and inline tables, innermost last
};

}  // namespace

TomlAscii MakeTomlAscii(std::string_view text) {
    return Rewriter(text).Run();
}

}  // namespace ft
