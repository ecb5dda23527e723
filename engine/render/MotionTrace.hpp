#pragma once
#include <cstdio>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/System.hpp"

namespace dw {

class World;

// Writes, once per frame, where the frame draws the main camera and the
// object with the subject tag (between fixed steps, as drawn), as JSON Lines:
//   {"frame":F,"time":T,"camera_x":X,"player_x":X,"player_y":Y}
// frame counts from 0, time is scaled game seconds; a missing camera or
// subject leaves its keys out. For checking that motion is smooth.
class MotionTrace : public System {
public:
    // Throws std::runtime_error when the file cannot be written.
    MotionTrace(World& world, const std::filesystem::path& file, std::string subjectTag = "Player");
    ~MotionTrace() override;

    int order() const override { return 110; }  // after drawing
    void EndFrame() override;
    // Flushes the file; false (and logged) when some of it could not be written.
    bool Finish();

private:
    struct FileCloser {
        void operator()(std::FILE* f) const { std::fclose(f); }
    };
    World& world_;
    std::filesystem::path path_;
    std::unique_ptr<std::FILE, FileCloser> file_;
    std::string subjectTag_;
};

}  // namespace dw
