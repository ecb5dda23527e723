#include <gtest/gtest.h>

#include "audio/LevelMusic.hpp"
#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/ToneWav.hpp"

namespace dw {
namespace {

// The campaign copies its level in while the scene awakens, before the sound
// manager starts the scene's music; a level may also arrive once the music
// plays. Either way the level's track is what plays.
struct LevelMusicCase {
    const char* name;
    bool levelFirst;  // the level starts before the sound manager
};

void PrintTo(const LevelMusicCase& c, std::ostream* os) { *os << c.name; }

class LevelMusicTest : public ::testing::TestWithParam<LevelMusicCase> {};

TEST_P(LevelMusicTest, TheLevelsTrackPlaysAtItsVolume) {
    test::AssetScope assets;
    assets.Write("sound/scene.wav", test::ToneWav(0.5f));
    assets.Write("sound/sea.wav", test::ToneWav(0.5f));
    World world;
    world.AddSystem<AudioSystem>(world);

    GameObject* level = world.CreateStagedObject("Level");
    auto* music = level->AddComponent<LevelMusic>();
    music->music = AudioClip::Load("sea.wav");
    music->volume = 0.4f;
    GameObject* sound = world.CreateStagedObject("SoundManager");
    auto* manager = sound->AddComponent<SoundManager>();
    manager->musicsGame = AudioClip::Load("scene.wav");

    if (GetParam().levelFirst) {
        world.Awaken(std::vector<GameObject*>{level, sound});
        world.Frame(0.01f);
    } else {
        world.Awaken(*sound);
        world.Frame(0.01f);
        ASSERT_EQ(manager->musicSource()->clip, manager->musicsGame);
        world.Awaken(*level);
        world.Frame(0.01f);
    }
    AudioSource* source = manager->musicSource();
    EXPECT_EQ(source->clip, music->music);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->volume, 0.4f);
    EXPECT_FLOAT_EQ(manager->musicsGameVolume, 0.4f) << "the sound buttons restore the level's volume";
}

const LevelMusicCase kCases[] = {
    {"LevelBeforeTheSoundManager", true},
    {"LevelAfterTheMusicStarted", false},
};

INSTANTIATE_TEST_SUITE_P(Order, LevelMusicTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
