/*
 * Checks the static SoundManager calls by looking at the voices and settings they leave on the
 * manager's two sources, one for effects and one for music. The fixture owns the world and its
 * audio system, but a manager exists only once a test calls MakeManager, which leaves room to test
 * the calls without one. Two kinds of state outlive a single test, the Instance pointer and the
 * GlobalValue switches, so each test has to start with both as new.
 */
#include <gtest/gtest.h>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/render/Camera.hpp"
#include "session/GlobalValue.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/ToneWav.hpp"

namespace dw {
namespace {

struct Sounds : ::testing::Test {
    // Declared before the world, so the sound files are still there while the world and its audio
    // system are torn down.
    test::AssetScope assets;
    World world;
    AudioSystem* audio = nullptr;
    SoundManager* manager = nullptr;
    AudioClip beep, boop;

    Sounds() {
        assets.Write("sound/beep.wav", test::ToneWav(0.1f));
        assets.Write("sound/boop.wav", test::ToneWav(0.2f));
        audio = &world.AddSystem<AudioSystem>(world);
        beep = AudioClip::Load("beep.wav");
        boop = AudioClip::Load("boop.wav");
    }
    // The switches are globals that some tests turn off; they are put back here even when a test
    // stops at a failed assertion.
    ~Sounds() override { GlobalValue::isSound = GlobalValue::isMusic = true; }
    void MakeManager() {
        // Staged, so musicsGame is in place before the manager awakens. The frame afterwards is
        // what gets the scene's music going.
        GameObject* o = world.CreateStagedObject("sound");
        manager = o->AddComponent<SoundManager>();
        manager->musicsGame = boop;
        world.Awaken(*o);
        world.Frame(0.01f);
    }
    std::size_t Effects() const { return audio->Voices(*manager->effectsSource()).size(); }
};

// Explosions, engines and hazards play from their own sources: the sound
// switch must silence them as well, and leave the music to its own switch.
TEST_F(Sounds, TheSwitchAlsoSilencesSoundsObjectsPlayThemselves) {
    MakeManager();
    auto* speaker = world.CreateObject("Explosion")->AddComponent<AudioSource>();
    speaker->clip = boop;
    SoundManager::SoundVolume(0);
    speaker->Play();
    world.Frame(0.01f);
    // The silenced sound still has a voice, at volume 0, which is why switching sound back on can
    // make the same voice audible again.
    ASSERT_EQ(audio->Voices(*speaker).size(), 1u);
    EXPECT_EQ(audio->Voices(*speaker)[0].volume, 0);
    EXPECT_GT(audio->Voices(*manager->musicSource())[0].volume, 0) << "the music has its own switch";
    SoundManager::SoundVolume(1);
    world.Frame(0.01f);
    EXPECT_GT(audio->Voices(*speaker)[0].volume, 0);
}

TEST_F(Sounds, StartsTheSceneMusicOnItsFirstFrame) {
    MakeManager();
    EXPECT_EQ(SoundManager::Instance, manager);
    AudioSource* music = manager->musicSource();
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->clip, boop);
    // The fixture sets no volume, so 0.5 is the manager's own default.
    EXPECT_FLOAT_EQ(music->volume, 0.5f);
    EXPECT_TRUE(music->isPlaying());
}

TEST_F(Sounds, EffectsOverlapAndFollowTheSwitches) {
    MakeManager();
    SoundManager::PlaySfx(beep);
    SoundManager::PlaySfx(beep, 0.8f);
    EXPECT_EQ(Effects(), 2u);
    GlobalValue::isSound = false;
    SoundManager::SoundVolume(0);
    SoundManager::PlaySfx(beep, 0.8f);
    EXPECT_EQ(Effects(), 2u) << "with sound off a volume-scaled effect plays nothing at all";
    // A list with nothing to pick from and a clip with no sound must both be accepted and leave
    // the count at 2.
    SoundManager::PlaySfx(std::vector<AudioClip>{});
    SoundManager::PlaySfx(AudioClip{});
    EXPECT_EQ(Effects(), 2u);
}

TEST_F(Sounds, MusicVolumeFollowsTheMusicSwitch) {
    MakeManager();
    GlobalValue::isMusic = false;
    // With the switch off the requested 0.7 comes out as 0, yet the clip is started: the music
    // runs on unheard instead of stopping.
    SoundManager::PlayMusic(beep, 0.7f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
    SoundManager::MusicVolume(0.5f);
    EXPECT_TRUE(manager->musicSource()->isPlaying());
    GlobalValue::isMusic = true;
    SoundManager::PlayMusic(boop, 0.3f);
    // Without a volume argument the new clip keeps the current one, here the 0.3 from the call
    // before.
    SoundManager::PlayMusic(beep);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.3f);
    EXPECT_EQ(manager->musicSource()->clip, beep);
    SoundManager::PauseMusic(true);
    SoundManager::PlayMusic(boop);
    EXPECT_TRUE(manager->musicSource()->mute) << "muting outlives a change of clip";
}

TEST_F(Sounds, WithoutASoundManagerNothingPlaysAndNothingBreaks) {
    // Holds even after other tests in the process have made managers, so the pointer must not
    // outlive its manager.
    EXPECT_EQ(SoundManager::Instance, nullptr);
    SoundManager::PlaySfx(beep);
    SoundManager::PlaySfx(beep, 1);
    SoundManager::PlaySfx(std::vector<AudioClip>{beep});
    SoundManager::PlayMusic(beep);
    SoundManager::Click();
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
}

// A sound comes from where it happens on screen, as the camera has scrolled:
// the right edge is heard mostly from the right, and nothing pans further.
TEST_F(Sounds, EffectsComeFromTheirPlaceOnScreen) {
    MakeManager();
    GameObject* eye = world.CreateObject("Main Camera");
    eye->tag = "MainCamera";
    eye->transform().SetPosition({100, 0, -10});
    const float halfWidth = eye->AddComponent<Camera>()->viewRect().width / 2;
    // Pan is the distance from the camera's x of 100, as a share of half the view's width, times
    // 0.8. Halfway to the left edge gives -0.5 * 0.8 = -0.4; the last two places lie far off
    // screen and are held at 0.8 and -0.8.
    const struct {
        float x, pan;
    } cases[] = {{100, 0}, {100 + halfWidth, 0.8f}, {100 - halfWidth / 2, -0.4f}, {300, 0.8f}, {-50, -0.8f}};
    for (const auto& c : cases) {
        SoundManager::PlaySfxAt(beep, {c.x, 3, 0});
        // The newest voice is last in the list, so back() is the sound just played, while the
        // earlier ones may still be sounding.
        const auto voices = audio->Voices(*manager->effectsSource());
        ASSERT_FALSE(voices.empty());
        EXPECT_NEAR(voices.back().pan, c.pan, 1e-4f) << "a sound at x " << c.x;
    }
    SoundManager::PlaySfx(beep);
    EXPECT_EQ(audio->Voices(*manager->effectsSource()).back().pan, 0) << "the interface's sounds stay centred";
    EXPECT_EQ(audio->Voices(*manager->musicSource())[0].pan, 0);
}

TEST_F(Sounds, AWinPlaysTheVictoryStingOnceInPlaceOfTheMusicOrElseTheVictorySound) {
    MakeManager();
    manager->soundVictory = beep;
    SoundManager::PlayVictory();
    EXPECT_EQ(Effects(), 1u) << "without a sting, the victory sound";
    EXPECT_EQ(manager->musicSource()->clip, boop);

    // With a sting set, the effect count stays at 1: the victory sound is not played on top of it.
    manager->musicVictory = beep;
    SoundManager::PlayVictory();
    EXPECT_EQ(Effects(), 1u);
    EXPECT_EQ(manager->musicSource()->clip, beep);
    EXPECT_FALSE(manager->musicSource()->loop) << "the sting plays once and the panels stay quiet";
    SoundManager::PlayMusic(boop);
    EXPECT_TRUE(manager->musicSource()->loop) << "music played later loops again";
}

TEST_F(Sounds, ALoneClipInAListIsAlwaysTheOnePlayed) {
    MakeManager();
    // Repeated so that a pick which sometimes missed the single entry would show up as fewer than
    // five voices.
    for (int i = 0; i < 5; ++i) SoundManager::PlaySfx(std::vector<AudioClip>{beep});
    EXPECT_EQ(Effects(), 5u);
}

}  // namespace
}  // namespace dw
