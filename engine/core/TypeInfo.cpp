/*
 * Finds a class's fields and methods by name and turns the text argument of a named method into a
 * value. Accepts and the number converters share the Parses helpers, so both read numbers by the
 * same rules. The converters report no failure, so Accepts has to come first.
 */
#include "engine/core/TypeInfo.hpp"

#include <algorithm>
#include <charconv>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <string>

namespace dw {

const FieldInfo* TypeInfo::FindField(std::string_view fieldName) const {
    // With duplicate names the first added wins. The result points into the vector, so adding
    // fields can invalidate it.
    auto it = std::find_if(fields.begin(), fields.end(), [&](const FieldInfo& f) { return f.name == fieldName; });
    return it == fields.end() ? nullptr : &*it;
}

namespace {

template <class N>
bool Parses(std::string_view text, N& out) {
    const char* end = text.data() + text.size();
    auto [at, error] = std::from_chars(text.data(), end, out);
    // The whole text must be consumed: "12x" stops at the x and fails, though out already holds
    // 12.
    return error == std::errc() && at == end;
}

#ifdef __EMSCRIPTEN__
// Emscripten 3.1.6's C++ library has no floating-point from_chars; strtof reads the same
// numbers once what from_chars refuses (leading spaces, a plus sign) is refused first.
bool Parses(std::string_view text, float& out) {
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front())) || text.front() == '+') return false;
    // strtof needs a terminating null, which a string_view does not promise.
    const std::string copy(text);
    char* end = nullptr;
    // strtof never clears errno, so a stale ERANGE would reject a good number.
    errno = 0;
    out = std::strtof(copy.c_str(), &end);
    return errno != ERANGE && end == copy.c_str() + copy.size();
}
#endif

}  // namespace

namespace detail {

bool ArgumentAsBool(std::string_view text) { return text == "true" || text == "1"; }

int ArgumentAsInt(std::string_view text) {
    int value = 0;
    // The result is ignored: "abc" or an out-of-range number leaves 0.
    Parses(text, value);
    return value;
}

float ArgumentAsFloat(std::string_view text) {
    float value = 0;
    Parses(text, value);
    return value;
}

}  // namespace detail

bool MethodInfo::Accepts(std::string_view argument) const {
    switch (parameter) {
        case MethodParameter::None:
            return argument.empty();
        case MethodParameter::Bool:
            return argument == "true" || argument == "false" || argument == "1" || argument == "0";
        case MethodParameter::Int: {
            int value = 0;
            return Parses(argument, value);
        }
        case MethodParameter::Float: {
            float value = 0;
            // Parsing alone would let "inf" and "nan" through.
            return Parses(argument, value) && std::isfinite(value);
        }
        case MethodParameter::Text:
            return true;
    }
    return false;
}

const MethodInfo* TypeInfo::FindMethod(std::string_view methodName) const {
    auto it = std::find_if(methods.begin(), methods.end(), [&](const MethodInfo& m) { return m.name == methodName; });
    return it == methods.end() ? nullptr : &*it;
}

}  // namespace dw
