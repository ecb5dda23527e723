#pragma once
#include <filesystem>
#include <vector>

namespace soundgen {

// Writes stereo Ogg Vorbis files: music is long, and a minute of it as PCM
// would weigh megabytes.
class OggFile {
public:
    // Samples in -1..1, both channels as long; quality -0.1..1 (Vorbis VBR);
    // throws std::runtime_error when the encoder refuses the settings or the
    // file cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<float>& left,
                      const std::vector<float>& right, int sampleRate, float quality);
};

}  // namespace soundgen
