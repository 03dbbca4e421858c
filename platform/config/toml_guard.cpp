#include "platform/config/toml_guard.hpp"

#include <string>

namespace ft {
namespace {

// A small scanner that knows only where strings and comments begin and end.
class Scanner {
public:
    explicit Scanner(std::string_view text) : text_(text) {}

    std::optional<TextSpot> Run() {
        while (at_ < text_.size()) {
            const char c = text_[at_];
            if (static_cast<unsigned char>(c) >= 0x80) return spot_;
            if (c == '#') {
                SkipLine();
            } else if ((c == '"' || c == '\'') && OpensString()) {
                if (!SkipString(c)) return spot_;
            } else {
                Advance();
            }
            if (c != ' ' && c != '\t') previous_ = Track(c);
        }
        return std::nullopt;
    }

private:
    // A quote opens a string only where the parser starts one: a key at the start of a line, after a dot or
    // in a table header or inline table; a value after '=', or in an array. Elsewhere (`x = -1"...`,
    // `[1E=".."`) the parser reads it as part of a broken token and meets the bytes after it outside any
    // string, so they are scanned as such.
    bool OpensString() const {
        const char open = nesting_.empty() ? '\0' : nesting_.back();
        if (inKey_)
            return previous_ == '.' || (open == '\0' && previous_ == '\n') ||
                   (open == 'h' && previous_ == '[') || (open == '{' && (previous_ == '{' || previous_ == ','));
        return previous_ == '=' || (open == '[' && (previous_ == '[' || previous_ == ',' || previous_ == '\n'));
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

    bool StartsWith(std::string_view s) const { return text_.substr(at_).starts_with(s); }

    void Advance() {
        if (text_[at_] == '\n') {
            ++spot_.line;
            spot_.column = 1;
        } else {
            ++spot_.column;
        }
        ++at_;
    }

    void Skip(size_t n) {
        for (; n > 0 && at_ < text_.size(); --n) Advance();
    }

    void SkipLine() {
        while (at_ < text_.size() && text_[at_] != '\n') Advance();
    }

    bool IsBlank() const { return text_[at_] == ' ' || text_[at_] == '\t'; }
    bool IsAscii() const { return static_cast<unsigned char>(text_[at_]) < 0x80; }

    // A string runs to its closing quote; a one-line string also ends at the end of its line, which keeps a
    // stray quote from hiding the rest of the file. Only basic (double-quoted) strings have escapes. False
    // when the scan stopped on a byte that is unsafe even inside the string.
    bool SkipString(char quote) {
        const std::string_view triple = quote == '"' ? "\"\"\"" : "'''";
        const bool multiline = StartsWith(triple);
        Skip(multiline ? 3 : 1);
        while (at_ < text_.size()) {
            if (multiline ? StartsWith(triple) : text_[at_] == quote) {
                Skip(multiline ? 3 : 1);
                return true;
            }
            if (!multiline && text_[at_] == '\n') return true;
            if (quote == '"' && text_[at_] == '\\') {
                Advance();
                if (multiline && !SkipAfterBackslash()) return false;
                if (!multiline && at_ < text_.size() && text_[at_] != '\n') Advance();  // \" does not close
                continue;
            }
            Advance();
        }
        return true;
    }

    // After a backslash in a multi-line string the library tests the next character, and after a line-ending
    // backslash every character up to the next text, for being non-ASCII white space; that test is the
    // faulty one, so a non-ASCII character there is refused. Stops where the string goes on.
    bool SkipAfterBackslash() {
        bool blanks = false;
        for (; at_ < text_.size() && IsBlank(); blanks = true) Advance();
        if (at_ == text_.size()) return true;
        if (!IsAscii()) return false;
        if (text_[at_] != '\n' && text_[at_] != '\r') {
            if (!blanks) Advance();  // an ordinary escape: an escaped quote does not close
            return true;
        }
        while (at_ < text_.size() && (IsBlank() || text_[at_] == '\n' || text_[at_] == '\r')) Advance();
        return at_ == text_.size() || IsAscii();
    }

    std::string_view text_;
    size_t at_ = 0;
    TextSpot spot_;
    char previous_ = '\n';  // the last byte that was not a blank, or the newline that began the text
    bool inKey_ = true;
    std::string nesting_;  // open table headers, arrays and inline tables, innermost last
};

}  // namespace

std::optional<TextSpot> FindUnsafeTomlByte(std::string_view text) {
    return Scanner(text).Run();
}

}  // namespace ft
