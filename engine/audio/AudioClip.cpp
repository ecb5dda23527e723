#include "engine/audio/AudioClip.hpp"

#include <map>

#include "engine/core/Log.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

// The length from the file itself, so that sources keep time without a sound device.
float LengthOf(const std::filesystem::path& path) {
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &bytes)) return 0;
    SDL_FreeWAV(buffer);
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return frameBytes > 0 && spec.freq > 0 ? static_cast<float>(bytes) / frameBytes / spec.freq : 0.0f;
}

}  // namespace

std::optional<AudioClip> AudioClip::FromText(std::string_view name) {
    if (name.empty()) return AudioClip();
    // Keyed by the file, not the name: the content folder can be pointed elsewhere.
    static std::map<std::filesystem::path, std::shared_ptr<const AudioClipAsset>> cache;
    std::filesystem::path path = AssetFolder::Resolve("sound") / std::filesystem::path(name);
    auto it = cache.find(path);
    if (it == cache.end()) {
        std::error_code ec;
        if (!std::filesystem::is_regular_file(path, ec)) {
            Log::Error("no sound file " + path.string());
            return std::nullopt;
        }
        auto asset = std::make_shared<AudioClipAsset>();
        asset->name = std::string(name);
        asset->path = path;
        asset->length = LengthOf(path);
        it = cache.emplace(path, std::move(asset)).first;
    }
    return AudioClip(it->second);
}

AudioClip AudioClip::Load(std::string_view name) { return FromText(name).value_or(AudioClip()); }

}  // namespace dw
