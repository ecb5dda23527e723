#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// A handle to a font file by name, always one of the game's own in the
// content's fonts/ folder (never a system font folder, which differs from
// machine to machine or is missing). "" (the default) is the body face.
class Font {
public:
    static constexpr std::string_view kBody = "Lato-Regular.ttf";
    static constexpr std::string_view kBold = "Lato-Bold.ttf";
    static constexpr std::string_view kDisplay = "Comfortaa-Bold.ttf";  // titles and buttons

    Font() = default;

    static std::optional<Font> FromText(std::string_view name);
    std::string ToText() const { return name_; }

    // The file to open: content/fonts/NAME, the body face's when this one names none.
    const std::filesystem::path& path() const;
    bool operator==(const Font& other) const { return path() == other.path(); }

private:
    std::string name_;
    std::filesystem::path path_;
};

}  // namespace dw
