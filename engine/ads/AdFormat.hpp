#pragma once

namespace dw {

// The kinds of advertisement a network serves. The splash is the one the
// start screen asks for; the others are requested by the game.
enum class AdFormat { Banner, Interstitial, RewardedVideo, Splash };

// "banner", "interstitial", "rewarded video", "splash": for log lines.
inline const char* AdFormatName(AdFormat format) {
    switch (format) {
        case AdFormat::Banner:
            return "banner";
        case AdFormat::Interstitial:
            return "interstitial";
        case AdFormat::RewardedVideo:
            return "rewarded video";
        case AdFormat::Splash:
            return "splash";
    }
    return "ad";
}

}  // namespace dw
