#pragma once
#include <string_view>

namespace dw {

// The names content files give each other (a sprite, a sound, a font, an animator, a house ad's art) are
// paths inside the content folder's own subfolders, never beyond: an absolute name or one climbing out
// with ".." would have the game read any file the player can read.
class ContentName {
public:
    static constexpr std::string_view kOutside = "names a file outside the content folder (an absolute path or one with ..)";

    // Whether name is a relative path that stays inside the folder it is read from.
    static bool StaysInside(std::string_view name);
};

}  // namespace dw
