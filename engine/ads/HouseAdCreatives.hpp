#pragma once
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "engine/ads/AdFormat.hpp"

namespace dw {

// One of our own advertisements: what a banner, card, video or splash says
// and which of the game's pictures it shows.
struct HouseAdCreative {
    AdFormat format = AdFormat::Banner;
    std::string headline;  // string table keys: the ad speaks the player's language
    std::string body;
    std::string art;       // sprite name: the submarine or creature in front
    std::string backdrop;  // sprite name: the water behind it; "" for plain glass
};

// The house ads of the content, content/ads/house_ads.json:
//
//   { "banner": [ad, ...], "interstitial": [...], "rewarded": [...], "splash": [...] }
//   ad: { "headline": "ads.endless", "body": "ads.endless.body", "art": "sub_0.svg", "backdrop": "..." }
//
// Every list is optional; "headline" is required, the rest may be left out.
class HouseAdCreatives {
public:
    static constexpr std::string_view kFile = "ads/house_ads.json";

    // Throws ContentError naming the file and the place when it is missing or broken.
    static std::vector<HouseAdCreative> Load(const std::filesystem::path& contentDir);
    static std::vector<HouseAdCreative> Parse(std::string_view text, const std::string& file);
};

}  // namespace dw
