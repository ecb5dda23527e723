#pragma once
#include <filesystem>
#include <string>

#include "engine/core/StagedFile.hpp"
#include "engine/core/System.hpp"

namespace dw {

class World;

// Writes, once per frame, where the frame draws the main camera and the
// object with the subject tag (between fixed steps, as drawn), as JSON Lines:
//   {"frame":F,"time":T,"camera_x":X,"player_x":X,"player_y":Y}
// frame counts from 0, time is scaled game seconds; a missing camera or
// subject leaves its keys out. For checking that motion is smooth. Written
// beside the file and put in its place whole at the end.
class MotionTrace : public System {
public:
    // Throws std::runtime_error when the file cannot be written.
    MotionTrace(World& world, const std::filesystem::path& file, std::string subjectTag = "Player");
    ~MotionTrace() override;

    int order() const override { return 110; }  // after drawing
    void EndFrame() override;
    // Writes the rest and puts the file in place; false (and logged) when some of it could not be written.
    bool Finish();

private:
    World& world_;
    StagedFile file_;
    std::string unwritten_;
    std::string subjectTag_;
};

}  // namespace dw
