#pragma once
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace dw {

// Reading JSON that comes from outside the program (content files, replays,
// settings) so that no text can crash it, and quoting bad values briefly.
class JsonText {
public:
    // Arrays and objects nested deeper than this are refused before parsing:
    // every reader walks values recursively.
    static constexpr int kMaxDepth = 100;

    // The parsed text; throws ContentError(file, where, ...) when it is not
    // valid JSON, nests deeper than kMaxDepth or holds a number out of range.
    static nlohmann::json Parse(std::string_view text, const std::string& file, const std::string& where = "");
    // A one-line excerpt of the value, at most about 60 characters however large or deep it is.
    static std::string Excerpt(const nlohmann::json& value);
    // The object's field as a text that is not empty; throws ContentError(file, at/field, ...) otherwise.
    static std::string RequiredText(const nlohmann::json& object, const char* field, const std::string& file,
                                    const std::string& at);
};

}  // namespace dw
