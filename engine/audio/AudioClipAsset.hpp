#pragma once
#include <filesystem>
#include <string>

namespace dw {

// One sound file under content/sound/. The audio system decodes it when it
// is first played on a device; without one only its length is needed.
struct AudioClipAsset {
    std::string name;              // as named in scene data, "click.wav"
    std::filesystem::path path;
    float length = 0;              // seconds; 0 when the file's header gave none
    bool broken = false;           // the file cannot be read as a sound: it plays silent (named once in the log)
};

}  // namespace dw
