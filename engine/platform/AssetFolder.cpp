/*
 * Keeps one process-wide content root and joins relative paths onto it.
 */
#include "engine/platform/AssetFolder.hpp"

#include "engine/platform/ContentLookup.hpp"

namespace dw {
namespace {

std::filesystem::path& Root() {
    // The lookup runs once, on first use, even when that use is SetRoot, whose path then replaces
    // the result.
    static std::filesystem::path root = ContentLookup::Find(ContentLookup::ProgramFolder()).value_or("content");
    return root;
}

}  // namespace

const std::filesystem::path& AssetFolder::root() { return Root(); }

void AssetFolder::SetRoot(std::filesystem::path root) { Root() = std::move(root); }

std::filesystem::path AssetFolder::Resolve(std::string_view relative) { return Root() / std::filesystem::path(relative); }

}  // namespace dw
