/*
 * Turns a JSON object of texts into a table for lookup by key. Load reads the file and passes its
 * contents to Parse, which checks each entry before it goes into the map and throws ContentError
 * at the first bad one, so a caller gets a complete table or none.
 */
#include "engine/data/StringTable.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"

namespace dw {

StringTable StringTable::Load(const std::filesystem::path& contentDir, const std::string& relativePath) {
    std::string problem;
    std::optional<std::string> text = FileContents::Read(contentDir / relativePath, problem);
    if (!text) throw ContentError(relativePath, "", "cannot open " + (contentDir / relativePath).string() + ": " + problem);
    return Parse(*text, relativePath);
}

StringTable StringTable::Parse(std::string_view json, const std::string& file) {
    const nlohmann::json doc = JsonText::Parse(json, file);
    if (!doc.is_object()) throw ContentError(file, "", "expected an object of texts by key");
    StringTable table;
    for (const auto& [key, value] : doc.items()) {
        if (!value.is_string())
            throw ContentError(file, "/" + key, "expected a text, got " + JsonText::Excerpt(value));
        // An empty text is refused like a value of the wrong type, so a text handed out by Find
        // has at least one character.
        if (value.get_ref<const std::string&>().empty()) throw ContentError(file, "/" + key, "empty text");
        table.texts_.emplace(key, value.get<std::string>());
    }
    return table;
}

// The pointer leads into the map, so it must not be used after the table is destroyed or assigned
// anew.
const std::string* StringTable::Find(std::string_view key) const {
    auto it = texts_.find(key);
    return it == texts_.end() ? nullptr : &it->second;
}

std::vector<std::string> StringTable::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(texts_.size());
    for (const auto& entry : texts_) keys.push_back(entry.first);
    return keys;
}

}  // namespace dw
