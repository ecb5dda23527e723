#pragma once
#include <filesystem>

#include "engine/core/System.hpp"
#include "engine/input/InputRecording.hpp"

namespace dw {

class World;

// Writes down the named inputs the game reads each frame (both sources
// summed), and saves them when asked to at the run's end.
class InputRecorder : public System {
public:
    InputRecorder(World& world, std::filesystem::path file, InputRecording::Header header);

    int order() const override { return -240; }  // after input, the bot and any replay
    void BeginFrame() override;
    const InputRecording& recording() const { return recording_; }
    // Writes the recording to its file; false (and logged) when it could not be written.
    bool Save() const { return recording_.Save(file_); }

private:
    World& world_;
    std::filesystem::path file_;
    InputRecording recording_;
};

}  // namespace dw
