/*
 * Decodes each shipped music track to samples and checks its length and its loop point. The
 * parameterised test builds a Decoder, turns the file into mono floats, measures the seam between
 * end and start, and then compares the decoded length with the one AudioClip reports. The mixer
 * has to be open before a file is decoded, because decoding converts to the mixer's format.
 */
#include <gtest/gtest.h>

#include <SDL.h>
#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/platform/AssetFolder.hpp"

namespace dw {
namespace {

const std::filesystem::path kContent = DEEPWAKE_CONTENT_DIR;
constexpr int kRate = 22050;

// The menu's track and one per sea: each loops for as long as a level lasts.
const char* const kTracks[] = {"music_menu.ogg", "music_sea1.ogg", "music_sea2.ogg",
                               "music_sea3.ogg", "music_sea4.ogg", "music_sea5.ogg"};

// A mixer on SDL's dummy driver, only to decode files to mono samples.
class Decoder {
public:
    Decoder() {
        // The last argument keeps a driver already set in the environment. SDL reads the variable
        // during initialisation, so it is set first.
        SDL_setenv("SDL_AUDIODRIVER", "dummy", 0);
        ok_ = SDL_InitSubSystem(SDL_INIT_AUDIO) == 0 && Mix_OpenAudio(kRate, AUDIO_S16SYS, 1, 1024) == 0;
    }
    ~Decoder() {
        if (ok_) Mix_CloseAudio();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
    }
    // The destructor closes the one global mixer, so a copy would close it twice.
    Decoder(const Decoder&) = delete;
    Decoder& operator=(const Decoder&) = delete;

    bool ok() const { return ok_; }
    std::vector<float> Samples(const std::filesystem::path& file) const {
        std::vector<float> out;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (!chunk) return out;
        // The loader converts to the open mixer's signed 16-bit mono, and alen counts bytes, so
        // two bytes make one sample.
        const auto* pcm = reinterpret_cast<const std::int16_t*>(chunk->abuf);
        out.reserve(chunk->alen / 2);
        for (Uint32 i = 0; i < chunk->alen / 2; ++i) out.push_back(pcm[i] / 32768.0f);
        Mix_FreeChunk(chunk);
        return out;
    }

private:
    bool ok_ = false;
};

class MusicTest : public ::testing::TestWithParam<const char*> {};

TEST_P(MusicTest, LastsAMinuteAndLoopsWithoutAClick) {
    Decoder decoder;
    ASSERT_TRUE(decoder.ok()) << Mix_GetError();
    std::vector<float> s = decoder.Samples(kContent / "sound" / GetParam());
    ASSERT_GT(s.size(), 2u) << Mix_GetError();
    EXPECT_GE(static_cast<double>(s.size()) / kRate, 60.0);

    // The mean jump between neighbouring samples sets the scale: with a mean of 0.01, the seam
    // must stay under 0.03.
    double usual = 0;
    for (std::size_t n = 1; n < s.size(); ++n) usual += std::fabs(s[n] - s[n - 1]);
    usual /= static_cast<double>(s.size() - 1);
    // Going from the last sample back to the first is a step like any other.
    EXPECT_LT(std::fabs(s.front() - s.back()), 3 * usual) << "last " << s.back() << ", first " << s.front();

    AssetFolder::SetRoot(kContent);
    EXPECT_NEAR(AudioClip::Load(GetParam()).length(), static_cast<double>(s.size()) / kRate, 0.05)
        << "the length read from the file keeps time without a sound device";
}

// A test name may not hold a dot, so "music_sea1.ogg" becomes "music_sea1".
INSTANTIATE_TEST_SUITE_P(Tracks, MusicTest, ::testing::ValuesIn(kTracks), [](const auto& info) {
    std::string name = info.param;
    return name.substr(0, name.find('.'));
});

}  // namespace
}  // namespace dw
