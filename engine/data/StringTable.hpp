#pragma once
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// One language's texts by key, from a flat JSON object of texts
// (content/strings/CODE.json: {"menu.play": "PLAY", ...}).
class StringTable {
public:
    // Throws ContentError naming the file and the key when it is not such an object.
    static StringTable Load(const std::filesystem::path& contentDir, const std::string& relativePath);
    static StringTable Parse(std::string_view json, const std::string& file);

    // The text of a key, or nullptr when the table lacks it.
    const std::string* Find(std::string_view key) const;
    std::vector<std::string> Keys() const;
    bool empty() const { return texts_.empty(); }

private:
    std::map<std::string, std::string, std::less<>> texts_;
};

}  // namespace dw
