#pragma once
#include <chrono>
#include <cstddef>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/core/StagedFile.hpp"
#include "engine/core/System.hpp"
#include "engine/input/InputRecording.hpp"

namespace dw {

class World;

// Writes down the named inputs the game reads each frame (both sources summed) and streams them to a
// temporary file beside the recording's as the run goes, with the choices the game took up (a continue), at least
// every flushSeconds of real time, so a
// run that crashes keeps them (the crash report puts the file in place); the recording replaces the
// named file only when the run saves it whole at its end.
class InputRecorder : public System {
public:
    double flushSeconds = 0.5;  // real seconds between writes to the file at most

    InputRecorder(World& world, std::filesystem::path file, InputRecording::Header header);

    int order() const override { return -240; }  // after input, the bot and any replay
    void BeginFrame() override;
    const InputRecording& recording() const { return recording_; }
    // Writes the rest and puts the file in place; false (and logged) when it could not be written.
    bool Save();

private:
    void Flush();
    void NoteChoices();

    World& world_;
    InputRecording recording_;
    StagedFile out_;
    std::string unwritten_;
    std::size_t recorded_ = 0;  // choices taken so far that are in the recording
    std::chrono::steady_clock::time_point lastFlush_ = std::chrono::steady_clock::now();
};

}  // namespace dw
