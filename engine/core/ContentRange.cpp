/*
 * Words the error for a number outside its inclusive bounds.
 */
#include "engine/core/ContentRange.hpp"

#include <cstdio>

namespace dw {
namespace {

std::string Number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

}  // namespace

std::string ContentRange::Outside(std::string_view field, double value, double low, double high) {
    // Asks whether value is inside, so NaN, which fails both comparisons, is reported too.
    if (value >= low && value <= high) return {};
    return std::string(field) + ": expected " + Number(low) + " to " + Number(high) + ", got " + Number(value);
}

}  // namespace dw
