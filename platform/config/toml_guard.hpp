#pragma once
// The TOML library we build on (3.3.0) runs into undefined behaviour where it tests a non-ASCII character
// for being white space, which it does for most characters outside strings and comments (a non-ASCII
// letter in a bare key, say) and in a few places inside them. The reader therefore hands it ASCII only.
#include <optional>
#include <string>
#include <string_view>

namespace ft {

struct TextSpot {
    int line = 1;
    int column = 1;
};

struct TomlAscii {
    std::string text;                 // what to parse: the same lines, ASCII only
    std::optional<TextSpot> refused;  // where a character stands that cannot be kept, when there is one
};

// Rewrites a data file's text: a non-ASCII character in a "double-quoted" string becomes its \u escape
// (the same string to the parser), one in a comment a '?'. Anywhere else (a bare key, a 'literal' string,
// right after a backslash) or in bytes that are not UTF-8, it cannot be kept and is refused.
TomlAscii MakeTomlAscii(std::string_view text);

}  // namespace ft
