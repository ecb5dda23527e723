#pragma once
#include <filesystem>

#include "engine/core/System.hpp"
#include "engine/input/InputRecording.hpp"

namespace dw {

class World;

// Writes down the named inputs the game reads each frame (both sources
// summed), and saves them when the world closes.
class InputRecorder : public System {
public:
    InputRecorder(World& world, std::filesystem::path file, InputRecording::Header header);
    ~InputRecorder() override;

    int order() const override { return -240; }  // after input, the bot and any replay
    void BeginFrame() override;
    const InputRecording& recording() const { return recording_; }

private:
    World& world_;
    std::filesystem::path file_;
    InputRecording recording_;
};

}  // namespace dw
