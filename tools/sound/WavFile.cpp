/*
 * Writes a 44-byte header and then the samples, low byte first whatever the machine's own byte
 * order; the sizes follow from the sample count, so nothing is patched afterwards.
 */
#include "WavFile.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <stdexcept>

namespace soundgen {
namespace {

void Put32(std::ofstream& out, std::uint32_t v) {
    for (int i = 0; i < 4; ++i) out.put(static_cast<char>((v >> (8 * i)) & 0xFF));
}

void Put16(std::ofstream& out, std::uint16_t v) {
    out.put(static_cast<char>(v & 0xFF));
    out.put(static_cast<char>(v >> 8));
}

}  // namespace

void WavFile::Write(const std::filesystem::path& file, const std::vector<float>& samples, int sampleRate) {
    std::ofstream out(file, std::ios::binary);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    out.write("RIFF", 4);
    // Counts what follows this field: the other 36 header bytes and the samples.
    Put32(out, 36 + bytes);
    out.write("WAVEfmt ", 8);
    Put32(out, 16);
    Put16(out, 1);  // PCM
    Put16(out, 1);  // mono
    Put32(out, static_cast<std::uint32_t>(sampleRate));
    Put32(out, static_cast<std::uint32_t>(sampleRate * 2));
    Put16(out, 2);
    Put16(out, 16);
    out.write("data", 4);
    Put32(out, bytes);
    for (float s : samples) {
        // Clamping first keeps the value within 16 bits, where a louder sample would wrap: 1
        // becomes 32767, -1 becomes -32767.
        auto v = static_cast<std::int16_t>(std::lround(std::clamp(s, -1.0f, 1.0f) * 32767));
        Put16(out, static_cast<std::uint16_t>(v));
    }
}

}  // namespace soundgen
