#pragma once
#include <filesystem>
#include <string>

namespace dw {

// Where the player's files live when no --data-dir is given.
class DataFolder {
public:
    // SDL's per-user preference folder for the game, created if missing; ./userdata (with a
    // Warning log line) when the platform has none.
    static std::filesystem::path Default();
    // Whether file is one the game keeps in folder (the store and its journals, the key bindings, the pad
    // mappings, the logs, the ghosts), which a file the player asks the game to write must never overwrite.
    static bool IsGameFile(const std::filesystem::path& folder, const std::filesystem::path& file);
    // Why a file the player asks the game to write (a recording, a screenshot) must not be written, or empty:
    // it is one of the game's own files in folder, by name or as the same file under another name (a hard or
    // symbolic link), or it could be a store or log of any data folder, by its name or by its first bytes
    // (a SQLite database or write-ahead log).
    static std::string OutputProblem(const std::filesystem::path& folder, const std::filesystem::path& file);
};

}  // namespace dw
