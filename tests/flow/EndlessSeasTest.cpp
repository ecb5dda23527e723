/*
 * Plays an endless scene across three seas and checks that the segments, backdrop, music, label
 * and sea number follow the submarine. Build puts a PlatformManager, which lays the track, and an
 * EndlessSeas that refers to it on one object, with a track group, backdrop template and music
 * clip for each sea. The tests move the player by hand, let frames run, and read the result
 * through Backdrops, Music and SeaNumber. Checks of a fade depend on how many seconds have run
 * since the crossing.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "audio/SoundManager.hpp"
#include "engine/data/Strings.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Text.hpp"
#include "flow/EndlessSeas.hpp"
#include "flow/PlatformManager.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/PlayScene.hpp"
#include "support/ToneWav.hpp"

namespace dw {
namespace {

// At 22 units a segment, sea 1 covers 0 to 44, sea 2 starts at 44 and sea 3 at 88.
constexpr int kSeaLength = 44;  // two segments a sea
const char* const kSeaNames[] = {"map.world1", "map.world2", "map.world5"};

// An endless scene through three seas, each with its segments (named after
// it), a backdrop of one picture and a track of its own.
struct Seas : ::testing::Test {
    test::AssetScope assets;
    std::vector<AudioClip> music;
    std::vector<GameObject*> backdrops;  // the templates
    PlatformManager* track = nullptr;
    EndlessSeas* seas = nullptr;
    Text* label = nullptr;
    // Declared last because its constructor runs Build, which fills the members above. Placed
    // before them, it would have Build write to members not yet constructed.
    test::PlayScene scene{GAMETYPE::ENDLESS, 0, [this](test::PlayScene& s) { Build(s); }};

    void Build(test::PlayScene& s) {
        World& w = s.world;
        GameObject* o = w.CreateObject("Platform Manager");
        track = o->AddComponent<PlatformManager>();
        track->SpawnPoint = &w.CreateObject("Spawn Point", o)->transform();
        // Three seas of two segments need six, so the whole track can be laid without a removal.
        track->MaxPlatform = 6;
        track->groupLength = kSeaLength;
        for (int i = 0; i < 3; ++i) {
            const std::string n = std::to_string(i + 1);
            assets.Write("sound/sea" + n + ".wav", test::ToneWav(0.5f));
            music.push_back(AudioClip::Load("sea" + n + ".wav"));
            GameObject* backdrop = w.CreateStagedObject("Backdrop " + n);
            w.CreateStagedObject("Far", backdrop)->AddComponent<SpriteRenderer>();
            backdrops.push_back(backdrop);
            // The single draw doesn't limit a sea to one segment: with groupLength set, the 44
            // units decide, which gives two.
            track->Levels.push_back({.numberOfLevelSpawn = 1, .Platforms = {w.CreateStagedObject("Sea " + n)}});
        }
        GameObject* shown = w.Instantiate(*backdrops[0]);
        auto* sound = w.CreateObject("Sound")->AddComponent<SoundManager>();
        sound->musicsGame = music[0];
        label = w.CreateObject("Sea Label")->AddComponent<Text>();
        seas = o->AddComponent<EndlessSeas>();
        seas->track = track;
        seas->backdrop = shown;
        seas->seaLabel = label;
        for (int i = 0; i < 3; ++i) {
            seas->seas.push_back({kSeaNames[i], TemplateRef(*backdrops[static_cast<std::size_t>(i)]), music[static_cast<std::size_t>(i)], 0.5f});
        }
    }

    void PlayerTo(float x) { scene.player->transform().SetPosition({x, 0, 0}); }
    // The backdrop copies in the scene, by their template's name, and how opaque each is.
    std::vector<std::pair<std::string, float>> Backdrops() const {
        std::vector<std::pair<std::string, float>> out;
        for (const SpriteRenderer* s : scene.world.FindObjectsOfType<SpriteRenderer>()) {
            // The sprite sits on the child "Far", so its parent carries the name to report.
            const GameObject* root = s->transform().parent() ? &s->transform().parent()->gameObject() : nullptr;
            if (root && !root->destroyed()) out.emplace_back(root->name, s->color.a);
        }
        return out;
    }
    std::string Music() const { return SoundManager::Instance->musicSource()->clip.ToText(); }
};

TEST_F(Seas, EachSeaLaysItsOwnSegmentsAlongItsStretchOfTrack) {
    scene.Frame(6);
    std::vector<std::string> names;
    for (const Transform* t : track->container()->transform().children()) names.push_back(t->gameObject().name);
    EXPECT_EQ(names, (std::vector<std::string>{"Sea 1", "Sea 1", "Sea 2", "Sea 2", "Sea 3", "Sea 3"}));
}

TEST_F(Seas, TheBackdropAndTheMusicFadeOverToTheNextSeaAsTheSubmarineCrossesIntoIt) {
    scene.Frame();
    EXPECT_EQ(seas->SeaNumber(), 1);
    EXPECT_EQ(scene.world.report.sea, 1);
    EXPECT_EQ(label->text, Strings::Get("map.world1"));
    EXPECT_EQ(Music(), "sea1.wav");

    // One unit inside the preload distance but still short of 44, so the copy for sea 2 must exist
    // while the sea number stays at 1.
    PlayerTo(kSeaLength - seas->preloadUnits + 1);
    scene.Frame();
    EXPECT_EQ(seas->SeaNumber(), 1) << "not there yet";
    EXPECT_EQ(Backdrops(), (std::vector<std::pair<std::string, float>>{{"Backdrop 1", 1}, {"Backdrop 2", 0}}))
        << "the next sea's backdrop waits unseen, its art drawn before it shows";

    PlayerTo(kSeaLength + 0.5f);
    scene.Frame();
    EXPECT_EQ(seas->SeaNumber(), 2);
    EXPECT_EQ(scene.world.report.sea, 2);
    EXPECT_EQ(label->text, Strings::Get("map.world2"));
    scene.Seconds(seas->fadeSeconds / 4);
    const auto halfway = Backdrops();
    ASSERT_EQ(halfway.size(), 2u);
    EXPECT_GT(halfway[0].second, 0.5f) << "the old sea fades out";
    EXPECT_LT(halfway[1].second, 0.5f) << "as the new one fades in";
    EXPECT_EQ(Music(), "sea1.wav") << "the old track dips out first";
    EXPECT_LT(SoundManager::MusicVolume(), 0.5f);

    // Three quarters of the fade have now run and the clip has been swapped. The next half takes
    // the total to one and a quarter, past the end of the fade.
    scene.Seconds(seas->fadeSeconds / 2);
    EXPECT_EQ(Music(), "sea2.wav");
    scene.Seconds(seas->fadeSeconds / 2);
    EXPECT_EQ(Backdrops(), (std::vector<std::pair<std::string, float>>{{"Backdrop 2", 1}})) << "the old one is gone";
    EXPECT_FLOAT_EQ(SoundManager::MusicVolume(), 0.5f);
}

TEST_F(Seas, PastTheLastSeaTheRunStaysInIt) {
    scene.Frame();
    // 440 units is far past the start of sea 3 at 88, and the jump skips sea 2. Twice the fade
    // time lets the change finish.
    PlayerTo(10 * kSeaLength);
    scene.Seconds(2 * seas->fadeSeconds);
    EXPECT_EQ(seas->SeaNumber(), 3);
    EXPECT_EQ(seas->SeaName(), Strings::Get("map.world5"));
    EXPECT_EQ(Music(), "sea3.wav");
    EXPECT_EQ(Backdrops(), (std::vector<std::pair<std::string, float>>{{"Backdrop 3", 1}}));
}

TEST_F(Seas, TheSceneDataMustGiveASeaForEveryGroupOfSegments) {
    EXPECT_EQ(seas->CheckLoaded(), "");
    seas->seas.pop_back();
    EXPECT_EQ(seas->CheckLoaded(), "seas: 2 seas for the track's 3 groups of segments");
    // The seas are still one short here, so this also fixes the order of the checks: the missing
    // length is reported ahead of the count.
    track->groupLength = 0;
    EXPECT_EQ(seas->CheckLoaded(), "track: its groupLength must say how long each sea lasts");
}

}  // namespace
}  // namespace dw
