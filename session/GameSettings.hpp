#pragma once
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace dw {

class PlatformSystem;
class World;

// The player's settings, kept in the progress store beside the progress
// (so a full data reset returns them to their defaults too). Every setter
// writes through at once; Apply puts the stored values into effect. Reads
// come from memory while no store was written or switched (the frame asks
// for the shooting mode, the sound cues and the contrast every frame).
//
//   "MusicVolume"     0..100, default 100: the music's share of its own volume
//   "EffectsVolume"   0..100, default 100: the same for every other sound
//   "FullScreen"      1/0, default 0
//   "GameSpeed"       50..100, default 100: percent of normal speed (an assist)
//   "Invincible"      1/0, default 0: the submarine takes no damage (an assist)
//   "ReducedFlashing" 1/0, default 0: hazards and effects flash less
//   "Ghosts"          1/0, default 1: a level's best run races beside the player
//   "AdsOff"          1/0, default 0: no banner, interstitial or splash (videos the player asks for still play)
//   "AdsFail"         1/0, default 0: every ad load fails (a developer's switch, for the retries)
//   "Language"        text, one of Strings::kLanguages: picked from the system's locale on the first start
//   "TextSize"        100, 125 or 150, default 100: every text's size, in percent
//   "HighContrast"    1/0, default 0: the backdrops behind the play are darkened
//   "ScreenShake"     1/0, default 1: a hit or a blast shakes the view
//   "NoFlashes"       1/0, default 0: no flashes at all (beyond reduced flashing: no muzzle flash either)
//   "SoundCues"       1/0, default 0: a marker at the screen's edge shows each warning sound
//   "Shooting"        0..2, default 0: the shoot button fires once a press, again and again while held, or by itself
//   "OneHanded"       1/0, default 0: the one-handed controls are bound (the bindings file holds them)
class GameSettings {
public:
    static int MusicVolume();
    static void MusicVolume(int percent);
    static int EffectsVolume();
    static void EffectsVolume(int percent);
    static bool FullScreen();
    static void FullScreen(bool on);
    static int GameSpeed();
    static void GameSpeed(int percent);
    static bool Invincible();
    static void Invincible(bool on);
    static bool ReducedFlashing();
    static void ReducedFlashing(bool on);
    static bool Ghosts();
    static void Ghosts(bool on);
    static bool AdsOff();
    static void AdsOff(bool on);
    static bool AdsFail();
    static void AdsFail(bool on);
    static int TextSize();
    static void TextSize(int percent);
    static bool HighContrast();
    static void HighContrast(bool on);
    static bool ScreenShake();
    static void ScreenShake(bool on);
    static bool NoFlashes();
    static void NoFlashes(bool on);
    static bool SoundCues();
    static void SoundCues(bool on);
    enum class ShootMode { Press = 0, Hold = 1, Auto = 2 };
    static ShootMode Shooting();
    static void Shooting(ShootMode mode);
    static bool OneHanded();
    static void OneHanded(bool on);
    // The language the game speaks; storing one also switches to it.
    static std::string Language();
    static void Language(std::string_view code);

    // Sets the run's language: `forThisRun` (--language) without storing it,
    // else the stored one, else on a first start the first of the system's
    // languages that the game speaks (English when none), which is stored.
    static void ChooseLanguage(std::optional<std::string> forThisRun, const std::filesystem::path& contentDir);

    // The mix levels, the text size and the game speed into this world's systems and clock,
    // the ad switches into the ad network; with `screen`, also full screen or a window.
    static void Apply(World& world, bool screen);
    // The full data reset: every stored key and every ghost goes, progress and
    // settings alike, and the default settings take effect at once.
    static void DeleteEverything(World& world);

    // From now on full screen by its keys (F11, Alt+Enter) is stored like the
    // settings toggle, so the toggle and the next start agree with the player.
    static void FollowFullScreenKeys(PlatformSystem& platform);

    // The assists of a recorded or replayed run: they hold for the whole run
    // (a replay's come from its file), whatever the store says, so the run
    // plays the same on any machine. The store itself is left as it is.
    struct Assists {
        int gameSpeed = 100;  // percent
        bool invincible = false;
        ShootMode shooting = ShootMode::Press;
    };
    static void HoldAssists(std::optional<Assists> assists);
    static bool AssistsHeld() { return heldAssists_.has_value(); }

private:
    static int Read(std::string_view key, int defaultValue, int low, int high);
    // The stored integer (or the default), from memory while the store stands still.
    static int Stored(std::string_view key, int defaultValue);
    static void Write(std::string_view key, int value);
    // Set only when stored as exactly 1, like every flag of the store.
    static bool Flag(std::string_view key);

    struct Remembered {
        std::uint64_t readAt = 0;  // 1 + the store's change count when it was read
        int defaultValue = 0;
        int value = 0;
    };
    static inline std::map<std::string, Remembered, std::less<>> remembered_;
    static inline std::optional<Assists> heldAssists_;
    static inline std::optional<std::string> runLanguage_;
    static inline std::filesystem::path contentDir_;
};

}  // namespace dw
