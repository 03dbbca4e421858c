#include "platform/config/value_range.hpp"

#include <cstdio>

namespace ft {
namespace {

// Six significant digits are plenty for a designer: 5999, 0.5, 3.4e+38.
std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

}  // namespace

std::string ValueRange::Describe() const {
    return std::string("must be ") + (lowIncluded ? "at least " : "more than ") + Number(low) +
           " and at most " + Number(high);
}

std::string ValueRange::Refusal(double value) const {
    return Describe() + ", found " + Number(value);
}

}  // namespace ft
