#pragma once
// The TOML library we build on (3.3.0) runs into undefined behaviour where it tests a non-ASCII character
// for being white space: outside strings and comments (a non-ASCII letter in a bare key, say) and after a
// backslash in a multi-line string. Such text is refused before it reaches the parser.
#include <optional>
#include <string_view>

namespace ft {

struct TextSpot {
    int line = 1;
    int column = 1;
};

// Where the first non-ASCII byte stands that the library would test so, or nullopt when the text is safe to
// parse. Malformed text that the parser reports by itself (an unterminated string, say) passes.
std::optional<TextSpot> FindUnsafeTomlByte(std::string_view text);

}  // namespace ft
