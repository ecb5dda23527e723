#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// A handle to a TrueType font file by name: content/fonts/NAME, else the
// system's DejaVu folder. "" (the default) is DejaVu Sans.
class Font {
public:
    Font() = default;

    static std::optional<Font> FromText(std::string_view name);
    std::string ToText() const { return name_; }

    // The file to open; the default font's when this one names none.
    const std::filesystem::path& path() const;
    bool operator==(const Font& other) const { return path() == other.path(); }

private:
    std::string name_;
    std::filesystem::path path_;
};

}  // namespace dw
