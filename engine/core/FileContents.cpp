#include "engine/core/FileContents.hpp"

#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

namespace dw {

std::optional<std::string> FileContents::Read(const std::filesystem::path& file, std::string& problem, Source source) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (std::filesystem::is_directory(status)) {
        problem = "it is a folder";
        return std::nullopt;
    }
    // A pipe in a settings file's place would hold the game at start until something wrote to it.
    if (source == Source::File && std::filesystem::exists(status) && !std::filesystem::is_regular_file(status)) {
        problem = "it is not a regular file (a pipe or a device)";
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    // In pieces rather than by the size the file claims: a pipe has none, and a device never ends.
    std::string bytes;
    std::array<char, 64 * 1024> piece{};
    while (in.read(piece.data(), piece.size()) || in.gcount() > 0) {
        bytes.append(piece.data(), static_cast<std::size_t>(in.gcount()));
        if (bytes.size() > kMaxBytes) {
            problem = "it holds more than " + std::to_string(kMaxBytes >> 20) + " MB";
            return std::nullopt;
        }
    }
    if (in.bad()) {
        problem = std::strerror(errno);
        return std::nullopt;
    }
    return bytes;
}

}  // namespace dw
