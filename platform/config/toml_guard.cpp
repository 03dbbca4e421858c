#include "platform/config/toml_guard.hpp"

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
            if (c == '#')
                SkipLine();
            else if ((c == '"' || c == '\'') && OpensString())
                SkipString(c);
            else
                Advance();
            if (c != ' ' && c != '\t') previous_ = c;
        }
        return std::nullopt;
    }

private:
    // A quote opens a string only where TOML has one: a key at the start of a line or after a dot, bracket
    // or brace, a value after '=', '[', '{' or ','. Elsewhere (`x = -1"...`) the parser reads it as part of a
    // broken token and may meet the bytes after it outside any string.
    bool OpensString() const {
        return previous_ == '\n' || previous_ == '=' || previous_ == '[' || previous_ == '{' ||
               previous_ == ',' || previous_ == '.';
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

    // A string runs to its closing quote; a one-line string also ends at the end of its line, which keeps a
    // stray quote from hiding the rest of the file. Only basic (double-quoted) strings have escapes.
    void SkipString(char quote) {
        const std::string_view triple = quote == '"' ? "\"\"\"" : "'''";
        const bool multiline = StartsWith(triple);
        Skip(multiline ? 3 : 1);
        while (at_ < text_.size()) {
            if (multiline ? StartsWith(triple) : text_[at_] == quote) {
                Skip(multiline ? 3 : 1);
                return;
            }
            if (!multiline && text_[at_] == '\n') return;
            Skip(quote == '"' && text_[at_] == '\\' ? 2 : 1);
        }
    }

    std::string_view text_;
    size_t at_ = 0;
    TextSpot spot_;
    char previous_ = '\n';  // the last byte that was not a blank, or the newline that began the text
};

}  // namespace

std::optional<TextSpot> FindUnsafeTomlByte(std::string_view text) {
    return Scanner(text).Run();
}

}  // namespace ft
