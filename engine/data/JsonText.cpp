/*
 * Turns text into JSON values, and bad values back into short quotes for error messages. Parse
 * scans the brackets before it hands the text to the parser, and turns what the parser throws into
 * ContentError. Excerpt builds its quote through Append, which walks the value recursively but
 * stops once enough characters are there, and then trims the result.
 */
#include "engine/data/JsonText.hpp"

#include <nlohmann/json.hpp>

#include "engine/data/ContentError.hpp"

namespace dw {
namespace {

using nlohmann::json;

constexpr std::size_t kExcerptLength = 60;

// Byte offset of the first bracket nested deeper than kMaxDepth, or npos.
std::size_t TooDeepAt(std::string_view text) {
    // Brackets are counted without checking that they pair up; text where they do not is left for
    // json::parse to refuse.
    int depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // The escaped character is skipped, so the inner quote in "a\"[" does not end the
            // string and the bracket after it is not counted.
            if (c == '\\') ++i;
            else if (c == '"') inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The 101st open bracket is the first one refused.
            if (++depth > JsonText::kMaxDepth) return i;
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return std::string_view::npos;
}

std::string Quoted(const std::string& text) {
    // Cut strings may end inside a UTF-8 sequence: replace rather than throw.
    return json(text).dump(-1, ' ', false, json::error_handler_t::replace);
}

// Appends the value until out holds `budget` characters; the budget also bounds the recursion.
void Append(std::string& out, const json& v, std::size_t budget) {
    if (out.size() >= budget) return;
    if (v.is_string()) {
        // The cut counts characters before escaping, so out can end up longer than budget; Excerpt
        // trims the rest.
        out += Quoted(v.get_ref<const std::string&>().substr(0, budget - out.size()));
    } else if (v.is_object()) {
        out += '{';
        bool first = true;
        for (auto it = v.begin(); it != v.end() && out.size() < budget; ++it) {
            out += first ? "" : ", ";
            first = false;
            out += Quoted(it.key().substr(0, budget)) + ": ";
            Append(out, it.value(), budget);
        }
        out += '}';
    } else if (v.is_array()) {
        out += '[';
        for (std::size_t i = 0; i < v.size() && out.size() < budget; ++i) {
            out += i == 0 ? "" : ", ";
            Append(out, v[i], budget);
        }
        out += ']';
    } else {
        out += v.dump();
    }
}

}  // namespace

json JsonText::Parse(std::string_view text, const std::string& file, const std::string& where) {
    if (std::size_t at = TooDeepAt(text); at != std::string_view::npos)
        throw ContentError(file, where,
                           "nested deeper than " + std::to_string(kMaxDepth) + " levels (at byte " + std::to_string(at) + ")");
    try {
        return json::parse(text);
    } catch (const json::parse_error& e) {
        throw ContentError(file, where, std::string("not valid JSON: ") + e.what());
    } catch (const json::exception& e) {
        // Out-of-range numbers such as 1e400 land here.
        throw ContentError(file, where, std::string("a value cannot be read: ") + e.what());
    }
}

std::string JsonText::Excerpt(const json& value) {
    std::string text;
    // One character more than fits shows that something has to go: 60 characters are returned
    // whole, 61 or more become 57 and three dots.
    Append(text, value, kExcerptLength + 1);
    return text.size() > kExcerptLength ? text.substr(0, kExcerptLength - 3) + "..." : text;
}

std::string JsonText::RequiredText(const json& object, const char* field, const std::string& file,
                                   const std::string& at) {
    // On a value that is not an object, find returns end(), so that case ends in the same error.
    auto found = object.find(field);
    if (found == object.end() || !found->is_string() || found->get<std::string>().empty())
        throw ContentError(file, at + "/" + field, "expected a text that is not empty");
    return found->get<std::string>();
}

}  // namespace dw
