#pragma once
#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The project settings of content/project.json: physics layers, tags, the
// layer collision matrix and the scene build list.
//
//   { "layers": ["Default", "Player", ...],          up to 32, index = layer number
//     "tags": ["Untagged", "Player", ...],
//     "ignoreCollisions": [["Player", "Enemy"], ...], layer pairs that never touch
//     "scenes": ["Start", "Menu", ...] }              build order
class Project {
public:
    // Throws ContentError naming the file and the place that is wrong.
    static Project Load(const std::filesystem::path& contentDir);

    std::filesystem::path contentDir;
    std::vector<std::string> layers{"Default"};
    std::vector<std::string> tags{"Untagged"};
    std::vector<std::string> scenes;

    // The layer number of a name, or nothing for an unknown name.
    std::optional<int> LayerOf(std::string_view name) const;
    // The bit mask of the named layers; unknown names are skipped.
    std::uint32_t MaskOf(std::initializer_list<std::string_view> names) const;
    bool HasTag(std::string_view tag) const;
    // Whether colliders on these two layers interact.
    bool LayersCollide(int a, int b) const;
    void SetLayersCollide(int a, int b, bool collide);
    int SceneIndex(std::string_view name) const;  // -1 when not in the build list
    // Whether content/templates/<name>.json exists (names with a path in them never do).
    bool HasTemplate(std::string_view name) const;

private:
    std::array<std::uint32_t, 32> collides_ = [] {
        std::array<std::uint32_t, 32> all{};
        all.fill(0xFFFFFFFFu);
        return all;
    }();
};

}  // namespace dw
