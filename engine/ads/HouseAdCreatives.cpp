/*
 * Turns the JSON list of house ads into creatives and refuses whatever it does not recognise. Load
 * reads the file beneath the content folder and hands its text to Parse, which finds the format
 * for a top-level key and has Creative check and copy the ads in its list. The first problem
 * throws ContentError with a slash-separated place, so a caller gets the whole list or nothing.
 */
#include "engine/ads/HouseAdCreatives.hpp"

#include <nlohmann/json.hpp>

#include "engine/core/ContentName.hpp"
#include "engine/core/FileContents.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"

namespace dw {
namespace {

using nlohmann::json;

struct FormatKey {
    const char* key;
    AdFormat format;
};
// The message for an unknown format in Parse spells these keys out again, so a new row needs a
// change there too.
constexpr FormatKey kFormats[] = {{"banner", AdFormat::Banner},
                                  {"interstitial", AdFormat::Interstitial},
                                  {"rewarded", AdFormat::RewardedVideo},
                                  {"splash", AdFormat::Splash}};

// A missing optional key gives "", the same as an empty text written in the file. A missing
// required key is reported at the ad itself, a value of the wrong type at its key.
std::string Text(const json& ad, const char* key, const std::string& file, const std::string& at, bool required) {
    auto it = ad.find(key);
    if (it == ad.end()) {
        if (required) throw ContentError(file, at, std::string("\"") + key + "\" is missing");
        return {};
    }
    if (!it->is_string()) throw ContentError(file, at + "/" + key, "expected a text, not " + JsonText::Excerpt(*it));
    return it->get<std::string>();
}

HouseAdCreative Creative(const json& ad, AdFormat format, const std::string& file, const std::string& at) {
    if (!ad.is_object()) throw ContentError(file, at, "expected an object, not " + JsonText::Excerpt(ad));
    for (const auto& [key, value] : ad.items()) {
        if (key != "headline" && key != "body" && key != "art" && key != "backdrop") {
            throw ContentError(file, at + "/" + key, "unknown key");
        }
    }
    HouseAdCreative c;
    c.format = format;
    c.headline = Text(ad, "headline", file, at, true);
    // Text only makes sure that the key is there and holds a text, so "" has to be refused here.
    if (c.headline.empty()) throw ContentError(file, at + "/headline", "the headline is empty");
    c.body = Text(ad, "body", file, at, false);
    c.art = Text(ad, "art", file, at, false);
    c.backdrop = Text(ad, "backdrop", file, at, false);
    for (const auto& [key, name] : {std::pair{"art", &c.art}, std::pair{"backdrop", &c.backdrop}}) {
        if (!ContentName::StaysInside(*name)) throw ContentError(file, at + "/" + key, std::string(ContentName::kOutside));
    }
    return c;
}

// The result points into the static table and stays valid; null means the key names no format.
const FormatKey* FormatNamed(const std::string& key) {
    for (const FormatKey& f : kFormats) {
        if (key == f.key) return &f;
    }
    return nullptr;
}

}  // namespace

std::vector<HouseAdCreative> HouseAdCreatives::Load(const std::filesystem::path& contentDir) {
    const std::string file(kFile);
    std::string problem;
    std::optional<std::string> text = FileContents::Read(contentDir / file, problem);
    if (!text) throw ContentError(file, "", "cannot open the file " + (contentDir / file).string() + ": " + problem);
    return Parse(*text, file);
}

std::vector<HouseAdCreative> HouseAdCreatives::Parse(std::string_view text, const std::string& file) {
    const json root = JsonText::Parse(text, file);
    if (!root.is_object()) throw ContentError(file, "", "expected an object of ad lists");
    std::vector<HouseAdCreative> creatives;
    for (const auto& [key, list] : root.items()) {
        const FormatKey* format = FormatNamed(key);
        if (!format) throw ContentError(file, "/" + key, "unknown ad format (banner, interstitial, rewarded, splash)");
        if (!list.is_array()) throw ContentError(file, "/" + key, "expected a list of ads");
        for (std::size_t i = 0; i < list.size(); ++i) {
            // The place counts from zero: a mistake in the second banner is reported at
            // "/banner/1". File order is kept within a list, and that is the order in which
            // HouseAds takes turns.
            creatives.push_back(Creative(list[i], format->format, file, "/" + key + "/" + std::to_string(i)));
        }
    }
    return creatives;
}

}  // namespace dw
