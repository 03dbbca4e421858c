#pragma once
// The TOML library we build on (3.3.0) runs into undefined behaviour on some bytes outside strings and
// comments, e.g. a non-ASCII letter in a bare key: such text is refused before it reaches the parser.
#include <optional>
#include <string_view>

namespace ft {

struct TextSpot {
    int line = 1;
    int column = 1;
};

// Where the first byte stands that TOML allows only inside a string or a comment (a non-ASCII byte
// elsewhere), or nullopt when the text is safe to parse. Malformed text that the parser reports by itself
// (an unterminated string, say) passes.
std::optional<TextSpot> FindUnsafeTomlByte(std::string_view text);

}  // namespace ft
