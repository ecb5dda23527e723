#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <fstream>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "flow/GlobalValue.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// A short 16-bit mono tone, written as a WAV file.
void WriteTone(const std::filesystem::path& file, float hz) {
    const std::uint32_t rate = 22050, samples = rate / 10;
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    out << "RIFF";
    u32(36 + samples * 2);
    out << "WAVEfmt ";
    u32(16);
    u16(1);
    u16(1);
    u32(rate);
    u32(rate * 2);
    u16(2);
    u16(16);
    out << "data";
    u32(samples * 2);
    for (std::uint32_t i = 0; i < samples; ++i) u16(static_cast<std::uint16_t>(std::int16_t(8000 * std::sin(i * hz * 6.2831853f / rate))));
}

struct Sounds : ::testing::Test {
    test::TempFolder folder;
    World world;
    AudioSystem* audio = nullptr;
    SoundManager* manager = nullptr;
    AudioClip beep, boop;
    std::filesystem::path oldRoot = AssetFolder::root();

    Sounds() {
        std::filesystem::create_directories(folder.Path() / "sound");
        WriteTone(folder.Path() / "sound" / "beep.wav", 440);
        WriteTone(folder.Path() / "sound" / "boop.wav", 220);
        AssetFolder::SetRoot(folder.Path());
        audio = &world.AddSystem<AudioSystem>(world);
        beep = AudioClip::Load("beep.wav");
        boop = AudioClip::Load("boop.wav");
    }
    ~Sounds() override {
        GlobalValue::isSound = GlobalValue::isMusic = true;
        AssetFolder::SetRoot(oldRoot);
    }
    void MakeManager() {
        GameObject* o = world.CreateStagedObject("sound");
        manager = o->AddComponent<SoundManager>();
        manager->musicsGame = boop;
        world.Awaken(*o);
        world.Frame(0.01f);
    }
    std::size_t Effects() const { return audio->Voices(*manager->effectsSource()).size(); }
};

TEST_F(Sounds, StartsTheSceneMusicOnItsFirstFrame) {
    MakeManager();
    EXPECT_EQ(SoundManager::Instance, manager);
    AudioSource* music = manager->musicSource();
    EXPECT_TRUE(music->loop);
    EXPECT_EQ(music->clip, boop);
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
    SoundManager::PlaySfx(std::vector<AudioClip>{});
    SoundManager::PlaySfx(AudioClip{});
    EXPECT_EQ(Effects(), 2u);
}

TEST_F(Sounds, MusicVolumeFollowsTheMusicSwitch) {
    MakeManager();
    GlobalValue::isMusic = false;
    SoundManager::PlayMusic(beep, 0.7f);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
    SoundManager::MusicVolume(0.5f);
    EXPECT_TRUE(manager->musicSource()->isPlaying());
    GlobalValue::isMusic = true;
    SoundManager::PlayMusic(boop, 0.3f);
    SoundManager::PlayMusic(beep);
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.3f);
    EXPECT_EQ(manager->musicSource()->clip, beep);
    SoundManager::PauseMusic(true);
    SoundManager::PlayMusic(boop);
    EXPECT_TRUE(manager->musicSource()->mute) << "muting outlives a change of clip";
}

TEST_F(Sounds, WithoutASoundManagerNothingPlaysAndNothingBreaks) {
    EXPECT_EQ(SoundManager::Instance, nullptr);
    SoundManager::PlaySfx(beep);
    SoundManager::PlaySfx(beep, 1);
    SoundManager::PlaySfx(std::vector<AudioClip>{beep});
    SoundManager::PlayMusic(beep);
    SoundManager::Click();
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0);
}

TEST_F(Sounds, ALoneClipInAListIsAlwaysTheOnePlayed) {
    MakeManager();
    for (int i = 0; i < 5; ++i) SoundManager::PlaySfx(std::vector<AudioClip>{beep});
    EXPECT_EQ(Effects(), 5u);
}

}  // namespace
}  // namespace dw
