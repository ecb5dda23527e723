#pragma once
#include <filesystem>
#include <string_view>

namespace dw {

// Where art, sound and other content files are read from: the content found
// beside the running program (ContentLookup) unless it is pointed elsewhere (--content-dir).
class AssetFolder {
public:
    static const std::filesystem::path& root();
    static void SetRoot(std::filesystem::path root);
    // root / relative.
    static std::filesystem::path Resolve(std::string_view relative);
};

}  // namespace dw
