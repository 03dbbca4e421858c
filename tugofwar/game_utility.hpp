#pragma once
// The short readable form every money amount and price is shown in: at most three digits and a
// magnitude letter (1234 shows 1.23K), the digits cut and never rounded.
#include <cstdint>
#include <string>

namespace ft {

class GameUtility {
public:
    // Below 1000 the plain digits (a negative amount keeps its sign); beyond the last letter (10^18
    // and up) the whole count of Q.
    static std::string FormatFloatToReadableString(int64_t value);
};

}  // namespace ft
