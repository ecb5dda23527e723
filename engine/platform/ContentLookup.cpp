/*
 * Tries a short list of folders around the program and returns the first that holds the project
 * file.
 */
#include "engine/platform/ContentLookup.hpp"

#include <SDL.h>

#include <memory>

namespace dw {

const char* const ContentLookup::kFromProgram = DEEPWAKE_CONTENT_FROM_PROGRAM;

std::vector<std::filesystem::path> ContentLookup::Candidates(const std::filesystem::path& programFolder) {
    // The order is the preference. lexically_normal edits only the text of the path, so links are
    // not followed here.
    return {programFolder / "content", (programFolder / kFromProgram).lexically_normal(),
            (programFolder / ".." / "content").lexically_normal()};
}

std::optional<std::filesystem::path> ContentLookup::Find(const std::filesystem::path& programFolder) {
    std::error_code ec;
    for (const std::filesystem::path& at : Candidates(programFolder)) {
        // With ec a folder that cannot be read counts as no match instead of throwing.
        if (std::filesystem::is_regular_file(at / "project.json", ec)) return at;
    }
    return std::nullopt;
}

std::filesystem::path ContentLookup::ProgramFolder() {
    std::unique_ptr<char, decltype(&SDL_free)> base(SDL_GetBasePath(), &SDL_free);
    if (!base) return std::filesystem::current_path();
    return std::filesystem::path(base.get());
}

}  // namespace dw
