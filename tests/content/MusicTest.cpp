/*
 * Checks each shipped music file twice over: first from the raw bytes of its Vorbis header, then
 * from the samples SDL_mixer decodes. The header has to be read from the file because the mixer
 * converts what it loads to its own rate and channel count, which would hide a mono or resampled
 * source. The decoded left channel then gives the length that the engine's own AudioClip must
 * agree with, and looping tracks are also checked at the point where they start over.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <array>
#include <cmath>
#include <cstring>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <ostream>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/platform/AssetFolder.hpp"

namespace dw {
namespace {

const std::filesystem::path kContent = DEEPWAKE_CONTENT_DIR;
constexpr int kRate = 44100;

struct Track {
    const char* file;
    double leastSeconds;  // a sea's track plays through a whole level before it repeats
    bool loops;
};

// The menu's track, one per sea, the boss fights' and the sting over the victory panel.
const Track kTracks[] = {{"music_menu.ogg", 60, true},   {"music_sea1.ogg", 120, true}, {"music_sea2.ogg", 120, true},
                         {"music_sea3.ogg", 120, true},  {"music_sea4.ogg", 120, true}, {"music_sea5.ogg", 120, true},
                         {"music_boss.ogg", 60, true},   {"victory_sting.ogg", 2, false}};

void PrintTo(const Track& t, std::ostream* os) { *os << t.file; }

// What the file's Vorbis header says of itself: channels, sample rate and nominal bits a second.
struct VorbisHeader {
    int channels = 0;
    std::uint32_t rate = 0;
    std::int32_t nominalBitrate = 0;
};

VorbisHeader HeaderOf(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string start(256, '\0');
    in.read(start.data(), static_cast<std::streamsize>(start.size()));
    VorbisHeader h;
    // The marker takes 7 bytes and a 4-byte version follows, so the channel count is at 11, the
    // rate at 12 and the nominal bitrate at 20, ending at 24. A header that is not found or is cut
    // off leaves zeros, which fail the test's expectations.
    const std::size_t at = start.find("\x01vorbis");
    if (at == std::string::npos || at + 24 > start.size()) return h;
    h.channels = static_cast<unsigned char>(start[at + 11]);
    std::memcpy(&h.rate, start.data() + at + 12, 4);
    std::memcpy(&h.nominalBitrate, start.data() + at + 20, 4);
    return h;
}

// Going from the last sample back to the first is a step like any other.
void ExpectSeamless(const std::vector<float>& s, const char* channel) {
    double usual = 0;
    for (std::size_t n = 1; n < s.size(); ++n) usual += std::fabs(s[n] - s[n - 1]);
    // The mean step between neighbours is the yardstick: at a mean of 0.01, the jump from last to
    // first must stay under 0.03. It takes at least two samples, which the caller asserts
    // beforehand.
    usual /= static_cast<double>(s.size() - 1);
    EXPECT_LT(std::fabs(s.front() - s.back()), 3 * usual) << channel << ": last " << s.back() << ", first " << s.front();
}

// A mixer on SDL's dummy driver, only to decode files to stereo samples.
class Decoder {
public:
    Decoder() {
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        // The format opened here is what Mix_LoadWAV converts to, so Samples may read its buffer
        // as interleaved 16-bit stereo.
        ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 2, 1024) == 0;
    }
    ~Decoder() {
        if (ok_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ok() const { return ok_; }
    // The left and the right channel.
    std::array<std::vector<float>, 2> Samples(const std::filesystem::path& file) const {
        std::array<std::vector<float>, 2> out;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) return out;
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        // alen counts bytes: 8 bytes are 4 values, read as two left and right pairs.
        for (Uint32 i = 0; i + 1 < chunk->alen / 2; i += 2) {
            out[0].push_back(pcm[i] / 32768.0f);
            out[1].push_back(pcm[i + 1] / 32768.0f);
        }
        Mix_FreeChunk(chunk);
        return out;
    }

private:
    bool ok_ = false;
};

class MusicTest : public ::testing::TestWithParam<Track> {};

TEST_P(MusicTest, IsStereoAndLongEnoughAndLoopsWithoutAClick) {
    const Track& track = GetParam();
    const VorbisHeader header = HeaderOf(kContent / "sound" / track.file);
    EXPECT_EQ(header.channels, 2);
    EXPECT_EQ(header.rate, 44100u);
    EXPECT_GE(header.nominalBitrate, 160000) << "encoded at Vorbis quality 5 or better";

    Decoder decoder;
    ASSERT_TRUE(decoder.ok()) << Mix_GetError();
    const auto [left, right] = decoder.Samples(kContent / "sound" / track.file);
    ASSERT_GT(left.size(), 2u) << Mix_GetError();
    EXPECT_GE(static_cast<double>(left.size()) / kRate, track.leastSeconds);
    EXPECT_NE(left, right) << "the layers sit apart between the speakers";
    if (track.loops) {
        ExpectSeamless(left, "left");
        ExpectSeamless(right, "right");
    }

    AssetFolder::SetRoot(kContent);
    EXPECT_NEAR(AudioClip::Load(track.file).length(), static_cast<double>(left.size()) / kRate, 0.05)
        << "the length read from the file keeps time without a sound device";
}

INSTANTIATE_TEST_SUITE_P(Tracks, MusicTest, ::testing::ValuesIn(kTracks), [](const auto& info) {
    // Test names may not hold a dot, so music_menu.ogg becomes music_menu.
    std::string name = info.param.file;
    return name.substr(0, name.find('.'));
});

}  // namespace
}  // namespace dw
