#pragma once
#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>

namespace dw {

// Reading a whole file that comes from outside the program (content, replays,
// settings) with the checks every reader needs: a folder in its place, and a
// file or device without end (/dev/zero, a huge file) that would take all memory.
class FileContents {
public:
    static constexpr std::size_t kMaxBytes = std::size_t{64} << 20;  // bytes: far beyond any file the game ships or writes

    // What may be read: content and settings are files, a replay may also come through a pipe (--replay <(...)).
    enum class Source { File, FileOrStream };

    // The file's bytes; nullopt with problem set to why not ("No such file or directory",
    // "it is a folder", "it is not a regular file", "it holds more than 64 MB").
    static std::optional<std::string> Read(const std::filesystem::path& file, std::string& problem,
                                           Source source = Source::File);
};

}  // namespace dw
