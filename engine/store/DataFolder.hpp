#pragma once
#include <filesystem>

namespace dw {

// Where the player's files live when no --data-dir is given.
class DataFolder {
public:
    // SDL's per-user preference folder for the game, created if missing; ./userdata (with a
    // Warning log line) when the platform has none.
    static std::filesystem::path Default();
};

}  // namespace dw
