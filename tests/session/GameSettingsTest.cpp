#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "engine/data/Strings.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GameSettings.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct StoredSettings : ::testing::Test {
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    StoredSettings() { KeyValueStore::SetMain(&store); }
    ~StoredSettings() override { KeyValueStore::SetMain(nullptr); }
};

// Values edited by hand (or by an older build) read as the nearest allowed;
// flags are set only when stored as exactly 1, as every flag of the store.
TEST_F(StoredSettings, ReadWithinTheirRangesAndDefaultsWhenMissing) {
    EXPECT_EQ(GameSettings::MusicVolume(), 100);
    EXPECT_EQ(GameSettings::GameSpeed(), 100);
    EXPECT_FALSE(GameSettings::ReducedFlashing());
    EXPECT_TRUE(GameSettings::Ghosts());
    store.SetInt("MusicVolume", 150);
    store.SetInt("EffectsVolume", -4);
    store.SetInt("GameSpeed", 20);
    store.SetInt("Invincible", 2);
    store.SetInt("ReducedFlashing", 1);
    EXPECT_EQ(GameSettings::MusicVolume(), 100);
    EXPECT_EQ(GameSettings::EffectsVolume(), 0);
    EXPECT_EQ(GameSettings::GameSpeed(), 50);
    EXPECT_FALSE(GameSettings::Invincible());
    EXPECT_TRUE(GameSettings::ReducedFlashing());
    GameSettings::GameSpeed(120);
    EXPECT_EQ(store.GetInt("GameSpeed", 0), 100);
    GameSettings::ReducedFlashing(false);
    EXPECT_EQ(store.GetInt("ReducedFlashing", -1), 0);
    GameSettings::Ghosts(false);
    EXPECT_FALSE(GameSettings::Ghosts());
}

// The frame reads some settings every frame, from memory: what it reads must
// follow a wipe of the store and a switch to another store at once.
TEST_F(StoredSettings, ReadsFollowAWipeAndAnotherStore) {
    GameSettings::SoundCues(true);
    EXPECT_TRUE(GameSettings::SoundCues());
    store.DeleteAll();
    EXPECT_FALSE(GameSettings::SoundCues());
    test::TempFolder otherFolder;
    KeyValueStore other{otherFolder.Path()};
    other.SetInt("SoundCues", 1);
    EXPECT_FALSE(GameSettings::SoundCues()) << "the main store is still the first";
    KeyValueStore::SetMain(&other);
    EXPECT_TRUE(GameSettings::SoundCues());
    KeyValueStore::SetMain(&store);
    EXPECT_FALSE(GameSettings::SoundCues());
}

// Applied, the volumes set the mix under every source, and at a game speed
// of 50 % game time runs at half the frames' time.
TEST_F(StoredSettings, ApplyingSetsTheMixAndSlowsGameTime) {
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    auto* source = world.CreateObject("Speaker")->AddComponent<AudioSource>();
    source->clip = AudioClip::Load("music.wav");
    source->volume = 0.8f;
    GameSettings::EffectsVolume(50);
    GameSettings::MusicVolume(20);
    GameSettings::GameSpeed(50);
    GameSettings::Apply(world, false);
    EXPECT_FLOAT_EQ(audio.musicVolume, 0.2f);
    source->Play();
    world.Frame(1.0f / 60);
    ASSERT_EQ(audio.Voices(*source).size(), 1u);
    EXPECT_NEAR(audio.Voices(*source)[0].volume, 0.4f, 0.01f);
    EXPECT_FLOAT_EQ(world.time.gameSpeed, 0.5f);
    for (int i = 0; i < 60; ++i) world.Frame(1.0f / 60);
    EXPECT_NEAR(world.time.time(), 0.5 + 1.0 / 120, 1e-4);
}

}  // namespace
}  // namespace dw

namespace dw {
namespace {

// Sets the locale variables for one test and puts them back afterwards.
struct Locale {
    explicit Locale(const char* lang) {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) {
            if (const char* v = std::getenv(name)) saved.emplace_back(name, v);
            unsetenv(name);
        }
        if (lang) setenv("LANG", lang, 1);
    }
    ~Locale() {
        for (const char* name : {"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG"}) unsetenv(name);
        for (const auto& [name, value] : saved) setenv(name.c_str(), value.c_str(), 1);
        Strings::Use(Strings::kFallback, DEEPWAKE_CONTENT_DIR);
    }
    std::vector<std::pair<std::string, std::string>> saved;
};

// The first start speaks the system's language and keeps it: a later start
// under another locale stays with it, --language changes one run only, and
// the settings' choice is stored.
TEST_F(StoredSettings, FirstStartTakesTheSystemsLanguage) {
    {
        Locale german("de_AT.UTF-8");
        GameSettings::ChooseLanguage(std::nullopt, DEEPWAKE_CONTENT_DIR);
        EXPECT_EQ(Strings::language(), "de");
        EXPECT_EQ(store.GetString("Language"), "de");
    }
    Locale french("fr_FR.UTF-8");
    GameSettings::ChooseLanguage(std::nullopt, DEEPWAKE_CONTENT_DIR);
    EXPECT_EQ(Strings::language(), "de");
    GameSettings::ChooseLanguage("pt-BR", DEEPWAKE_CONTENT_DIR);
    EXPECT_EQ(Strings::language(), "pt-BR");
    EXPECT_EQ(store.GetString("Language"), "de");
    GameSettings::Language("es");
    EXPECT_EQ(Strings::language(), "es");
    EXPECT_EQ(store.GetString("Language"), "es");
}

// The system's list of languages is read in its order: the first one the
// game speaks wins over the later ones and over LANG (a desktop set to
// "Japanese, then Canadian French" plays in French).
TEST_F(StoredSettings, FirstStartTakesTheFirstSpokenOfTheSystemsList) {
    Locale spanish("es_ES.UTF-8");
    setenv("LANGUAGE", "ja:fr_CA:de", 1);
    GameSettings::ChooseLanguage(std::nullopt, DEEPWAKE_CONTENT_DIR);
    EXPECT_EQ(Strings::language(), "fr");
}

// A system the game does not speak, or an edited store, starts in English.
TEST_F(StoredSettings, UnspokenLocalesStartInEnglish) {
    Locale japanese("ja_JP.UTF-8");
    GameSettings::ChooseLanguage(std::nullopt, DEEPWAKE_CONTENT_DIR);
    EXPECT_EQ(Strings::language(), "en");
    store.SetString("Language", "klingon");
    GameSettings::ChooseLanguage(std::nullopt, DEEPWAKE_CONTENT_DIR);
    EXPECT_EQ(Strings::language(), "en");
}

}  // namespace
}  // namespace dw
