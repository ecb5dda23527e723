/*
 * Turns project.json into a checked Project and answers lookups by layer, tag, scene and template
 * name. Load reads the file, has the text parsed, fills the name lists and finally applies the
 * collision pairs, which look up layers already read. A layer's position in its list is its
 * number, used both as the bit in masks and as the row and column of the collision matrix.
 * Problems found in the file are thrown as ContentError with the JSON path of the value.
 */
#include "engine/data/Project.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"

namespace dw {
namespace {

using nlohmann::json;
constexpr const char* kFile = "project.json";

// A missing key and an empty array both give an empty list, so Load cannot tell them apart; for
// layers and tags either one keeps the defaults.
std::vector<std::string> ReadNames(const json& doc, const char* key) {
    std::vector<std::string> names;
    if (!doc.contains(key)) return names;
    const json& list = doc[key];
    if (!list.is_array()) throw ContentError(kFile, std::string("/") + key, "expected an array of names");
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i].is_string())
            throw ContentError(kFile, "/" + std::string(key) + "/" + std::to_string(i), "expected a name, got " + JsonText::Excerpt(list[i]));
        names.push_back(list[i].get<std::string>());
    }
    return names;
}

}  // namespace

Project Project::Load(const std::filesystem::path& contentDir) {
    Project p;
    p.contentDir = contentDir;
    std::string problem;
    std::optional<std::string> text = FileContents::Read(contentDir / kFile, problem);
    if (!text) throw ContentError(kFile, "", "cannot open " + (contentDir / kFile).string() + ": " + problem);
    const json doc = JsonText::Parse(*text, kFile);
    if (!doc.is_object()) throw ContentError(kFile, "", "expected an object");

    if (auto layers = ReadNames(doc, "layers"); !layers.empty()) p.layers = layers;
    // The matrix has 32 rows of 32 bits, so a 33rd layer would have no row and no mask bit.
    if (p.layers.size() > 32) throw ContentError(kFile, "/layers", "at most 32 layers");
    if (auto tags = ReadNames(doc, "tags"); !tags.empty()) p.tags = tags;
    // Put in front when the file leaves it out, so HasTag("Untagged") holds after every load.
    if (!p.HasTag("Untagged")) p.tags.insert(p.tags.begin(), "Untagged");
    p.scenes = ReadNames(doc, "scenes");

    if (doc.contains("ignoreCollisions")) {
        const json& pairs = doc["ignoreCollisions"];
        if (!pairs.is_array()) throw ContentError(kFile, "/ignoreCollisions", "expected an array of layer pairs");
        for (std::size_t i = 0; i < pairs.size(); ++i) {
            std::string at = "/ignoreCollisions/" + std::to_string(i);
            const json& pair = pairs[i];
            if (!pair.is_array() || pair.size() != 2 || !pair[0].is_string() || !pair[1].is_string())
                throw ContentError(kFile, at, "expected a pair of layer names");
            auto a = p.LayerOf(pair[0].get<std::string>());
            auto b = p.LayerOf(pair[1].get<std::string>());
            if (!a || !b) throw ContentError(kFile, at, "unknown layer in " + JsonText::Excerpt(pair));
            p.SetLayersCollide(*a, *b, false);
        }
    }
    return p;
}

std::optional<int> Project::LayerOf(std::string_view name) const {
    auto it = std::find(layers.begin(), layers.end(), name);
    if (it == layers.end()) return std::nullopt;
    return static_cast<int>(it - layers.begin());
}

std::uint32_t Project::MaskOf(std::initializer_list<std::string_view> names) const {
    std::uint32_t mask = 0;
    for (std::string_view n : names) {
        // Each layer number sets its own bit: layers 0 and 2 give 1 | 4 = 5.
        if (auto layer = LayerOf(n)) mask |= 1u << *layer;
    }
    return mask;
}

bool Project::HasTag(std::string_view tag) const { return std::find(tags.begin(), tags.end(), tag) != tags.end(); }

bool Project::LayersCollide(int a, int b) const {
    if (a < 0 || a > 31 || b < 0 || b > 31) return false;
    return (collides_[static_cast<std::size_t>(a)] >> b) & 1u;
}

void Project::SetLayersCollide(int a, int b, bool collide) {
    if (a < 0 || a > 31 || b < 0 || b > 31) return;
    // Both directions are written so that LayersCollide(a, b) equals LayersCollide(b, a): ignoring
    // 1 and 3 clears bit 3 of row 1 and bit 1 of row 3.
    auto set = [&](int x, int y) {
        auto& row = collides_[static_cast<std::size_t>(x)];
        row = collide ? (row | (1u << y)) : (row & ~(1u << y));
    };
    set(a, b);
    set(b, a);
}

int Project::SceneIndex(std::string_view name) const {
    auto it = std::find(scenes.begin(), scenes.end(), name);
    return it == scenes.end() ? -1 : static_cast<int>(it - scenes.begin());
}

bool Project::HasTemplate(std::string_view name) const {
    if (name.empty() || name.find_first_of("/\\") != std::string_view::npos || name.find("..") != std::string_view::npos)
        return false;
    // The error_code overload turns a file system error into false instead of an exception.
    std::error_code ignored;
    return std::filesystem::is_regular_file(contentDir / "templates" / (std::string(name) + ".json"), ignored);
}

}  // namespace dw
