/*
 * Exercises audio sources against SDL's dummy driver, against a driver that cannot open, and in a
 * world with no audio system at all. The fixture writes short tone files into a temporary asset
 * scope, and each test builds its own World, puts sources in it and starts them. Two clocks
 * matter: with a device, playback advances in real time, so those tests sleep with SDL_Delay,
 * while silent playback advances by the seconds passed to World::Frame. Changes to volume, mute
 * and pan are read back through AudioSystem::Voices after a frame has run.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "engine/audio/AudioSource.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/core/World.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/LogFile.hpp"
#include "support/ToneWav.hpp"

namespace dw {
namespace {

using test::ToneWav;

class AudioSourceTest : public ::testing::Test {
protected:
    AudioSourceTest() {
        // The final 0 keeps a driver already set in the environment. For the same reason, a value
        // one test leaves behind would carry over into later tests of the same process.
        setenv("SDL_AUDIODRIVER", "dummy", 0);
        assets.Write("sound/blip.wav", ToneWav(0.05f));
        assets.Write("sound/long.wav", ToneWav(2.0f));
        // Long enough to be caught playing just after it starts, however busy the machine is.
        assets.Write("sound/short.wav", ToneWav(0.4f));
    }

    AudioSource* Source(World& world, const char* clip) {
        auto* s = world.CreateObject("Speaker")->AddComponent<AudioSource>();
        s->clip = AudioClip::Load(clip);
        return s;
    }

    test::AssetScope assets;
};

TEST_F(AudioSourceTest, ClipsKnowTheirLengthFromTheFile) {
    EXPECT_NEAR(AudioClip::Load("long.wav").length(), 2.0f, 1e-3f);
    EXPECT_FALSE(AudioClip::FromText("missing.wav").has_value());
    EXPECT_TRUE(AudioClip::FromText("").has_value()) << "no clip is a valid value";
}

TEST_F(AudioSourceTest, PlayStopAndTheNaturalEndOnTheDummyDevice) {
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    ASSERT_FALSE(audio.silent()) << "the dummy driver is a device";
    AudioSource* blip = Source(world, "short.wav");
    AudioSource* tune = Source(world, "long.wav");
    blip->Play();
    tune->Play();
    EXPECT_TRUE(blip->isPlaying());
    EXPECT_TRUE(tune->isPlaying());
    // Stopped well before its 2 s are over, so the stop is what ends it and not the end of the
    // clip.
    tune->Stop();
    EXPECT_FALSE(tune->isPlaying());
    // The dummy device plays in real time, on a thread a busy machine may hold back.
    for (int waited = 0; blip->isPlaying() && waited < 30000; waited += 20) {
        // Sleeps so the device gets time to play, then runs a frame so the world can notice the
        // end. The 0.4 s clip needs about 20 rounds; the bound of 30000 ms keeps a stuck voice
        // from hanging the test.
        SDL_Delay(20);
        world.Frame(1.0f / 60);
    }
    EXPECT_FALSE(blip->isPlaying());
    EXPECT_TRUE(audio.Voices(*blip).empty());
}

TEST_F(AudioSourceTest, ALoopKeepsPlayingAndDisablingTheSourceStopsIt) {
    World world;
    world.AddSystem<AudioSystem>(world);
    AudioSource* s = Source(world, "blip.wav");
    s->loop = true;
    s->Play();
    // 200 ms is four times the 0.05 s clip, so a source that did not loop would normally have
    // ended by now.
    SDL_Delay(200);
    world.Frame(1.0f / 60);
    EXPECT_TRUE(s->isPlaying());
    s->SetEnabled(false);
    EXPECT_FALSE(s->isPlaying());
}

TEST_F(AudioSourceTest, OneShotsOverlapAndFollowVolumeAndMute) {
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    AudioSource* s = Source(world, "long.wav");
    s->volume = 0.5f;
    AudioClip blip = AudioClip::Load("long.wav");
    // A one-shot's own scale multiplies the source's volume: 0.5 * 0.8 gives the 0.4 expected
    // below.
    s->PlayOneShot(blip, 0.8f);
    s->PlayOneShot(blip, 0.8f);
    EXPECT_FALSE(s->isPlaying()) << "one-shots are not the source's clip";
    s->Play();
    world.Frame(1.0f / 60);
    auto voices = audio.Voices(*s);
    ASSERT_EQ(voices.size(), 3u);
    // Voices are listed in the order they started: the two one-shots, then the clip from Play.
    EXPECT_TRUE(voices[0].oneShot && voices[1].oneShot && !voices[2].oneShot);
    EXPECT_NEAR(voices[0].volume, 0.4f, 0.01f);
    EXPECT_NEAR(voices[2].volume, 0.5f, 0.01f);

    s->mute = true;
    world.Frame(1.0f / 60);
    for (const auto& v : audio.Voices(*s)) EXPECT_EQ(v.volume, 0);
    EXPECT_TRUE(s->isPlaying()) << "muted, not stopped";
    s->mute = false;
    s->volume = 1;
    world.Frame(1.0f / 60);
    // The one-shot kept its own scale through the mute and follows the source's new volume: 1 *
    // 0.8.
    EXPECT_NEAR(audio.Voices(*s)[0].volume, 0.8f, 0.01f);
    s->pan = -0.5f;
    // The third argument is a pan of the one-shot's own. It becomes voice 3, behind the two
    // earlier one-shots and the clip, which take the source's -0.5 even though they started before
    // it was set.
    s->PlayOneShot(blip, 1, 0.7f);
    world.Frame(1.0f / 60);
    voices = audio.Voices(*s);
    EXPECT_FLOAT_EQ(voices[0].pan, -0.5f) << "a one-shot without a place of its own sounds from the source's";
    EXPECT_FLOAT_EQ(voices[2].pan, -0.5f);
    EXPECT_FLOAT_EQ(voices[3].pan, 0.7f);
    s->Stop();
    EXPECT_TRUE(audio.Voices(*s).empty()) << "Stop ends the one-shots too";
}

TEST_F(AudioSourceTest, PlayRestartsAndMusicTakesTheMusicChannel) {
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    AudioSource* first = Source(world, "long.wav");
    first->music = true;
    // Looping rules out a natural end, so when this source falls silent below, the second source's
    // Play must have caused it.
    first->loop = true;
    AudioSource* second = Source(world, "long.wav");
    second->music = true;
    first->Play();
    first->Play();
    ASSERT_EQ(audio.Voices(*first).size(), 1u) << "a second Play restarts, it does not add";
    EXPECT_TRUE(audio.Voices(*first)[0].music);
    second->Play();
    EXPECT_FALSE(first->isPlaying()) << "one music stream at a time";
    EXPECT_TRUE(second->isPlaying());
}

TEST_F(AudioSourceTest, WithoutADeviceEverythingRunsSilentlyOnTheClock) {
    // Copied into a string before the next setenv, which may invalidate the pointer getenv
    // returned.
    std::string previous = std::getenv("SDL_AUDIODRIVER") ? std::getenv("SDL_AUDIODRIVER") : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    World world;
    AudioSystem& audio = world.AddSystem<AudioSystem>(world);
    // Restored as soon as the system has tried to open its device, and ahead of the first check,
    // so a failure cannot leave the bad driver to later tests.
    setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    EXPECT_TRUE(audio.silent());
    AudioSource* s = Source(world, "blip.wav");
    s->Play();
    s->PlayOneShot(s->clip, 1);
    EXPECT_TRUE(s->isPlaying());
    // The clip lasts 0.05 s: after 0.04 s it is still running, and the next 0.02 s bring the clock
    // to 0.06 s, past its end. No sleep is needed, as only frame time counts here.
    world.Frame(0.04f);
    EXPECT_TRUE(s->isPlaying());
    world.Frame(0.02f);
    EXPECT_FALSE(s->isPlaying()) << "ends when its 0.05 s are over";
}

TEST_F(AudioSourceTest, PlayOnAwakeStartsTheClipWithoutAnAudioSystem) {
    World world;
    GameObject* o = world.CreateObject("Staged");
    // Inactive while it is set up, so that the source awakens with its clip already assigned.
    // Activating it then starts playback without a call to Play.
    o->SetActive(false);
    auto* s = o->AddComponent<AudioSource>();
    s->clip = AudioClip::Load("blip.wav");
    EXPECT_FALSE(s->isPlaying());
    o->SetActive(true);
    EXPECT_TRUE(s->isPlaying());
    world.Frame(0.1f);
    EXPECT_FALSE(s->isPlaying());
}

// A sound file that is not a sound is named once, however often it is used, and plays silent.
TEST_F(AudioSourceTest, ABrokenClipIsNamedOnceAndPlaysSilent) {
    assets.Write("sound/broken.wav", "RIFF\x10\0\0\0WAVEnot really a sound");
    test::LogFile log;
    World world;
    world.AddSystem<AudioSystem>(world);
    AudioSource* first = Source(world, "broken.wav");
    AudioSource* second = Source(world, "broken.wav");
    // Three uses across two sources, both ways of playing and two frames, so neither a new source
    // nor a restart may report the file again.
    first->Play();
    second->PlayOneShot(second->clip);
    world.Frame(1.0f / 60);
    first->Play();
    world.Frame(1.0f / 60);
    EXPECT_EQ(log.Count("broken.wav"), 1);
    EXPECT_EQ(log.Count("[warning] cannot read the sound"), 1);
}

}  // namespace
}  // namespace dw
