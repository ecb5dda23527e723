#pragma once
#include <filesystem>
#include <vector>

namespace soundgen {

// Writes mono 16-bit PCM WAV files.
class WavFile {
public:
    // Samples in -1..1; throws std::runtime_error when the file cannot be written.
    static void Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate);
};

}  // namespace soundgen
