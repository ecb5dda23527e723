#include "engine/audio/AudioClip.hpp"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <map>
#include <vector>

#include "engine/core/ContentName.hpp"
#include "engine/core/Log.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/platform/SdlHandles.hpp"

namespace dw {
namespace {

std::uint64_t LittleEndian(const unsigned char* bytes, int count) {
    std::uint64_t v = 0;
    for (int i = count - 1; i >= 0; --i) v = v << 8 | bytes[i];
    return v;
}

// An Ogg Vorbis file's length: the last page's sample position over the rate
// in its first packet. 0 when the file is not one.
float OggLength(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::vector<unsigned char> head(64);
    if (!in.read(reinterpret_cast<char*>(head.data()), static_cast<std::streamsize>(head.size()))) return 0;
    // Page header: "OggS", version, type, position (8), serial, sequence, checksum, segment count, segment table.
    std::size_t packet = 27 + head[26];
    if (std::string(head.begin(), head.begin() + 4) != "OggS" || packet + 16 > head.size() || head[packet] != 1) return 0;
    auto rate = LittleEndian(&head[packet + 12], 4);
    // The last page starts within the last 64 KiB (a page holds at most 65,307 bytes).
    in.seekg(0, std::ios::end);
    auto size = static_cast<std::streamoff>(in.tellg());
    std::streamoff from = std::max<std::streamoff>(0, size - 65536);
    std::vector<unsigned char> tail(static_cast<std::size_t>(size - from));
    in.seekg(from);
    if (!in.read(reinterpret_cast<char*>(tail.data()), static_cast<std::streamsize>(tail.size())) || rate == 0) return 0;
    for (std::size_t at = tail.size() >= 14 ? tail.size() - 13 : 0; at-- > 0;) {
        if (tail[at] == 'O' && tail[at + 1] == 'g' && tail[at + 2] == 'g' && tail[at + 3] == 'S') {
            return static_cast<float>(static_cast<double>(LittleEndian(&tail[at + 6], 8)) / static_cast<double>(rate));
        }
    }
    return 0;
}

// The length from the file itself, so that sources keep time without a sound device;
// nothing, with the reason, when the file is not a sound we can play.
std::optional<float> LengthOf(const std::filesystem::path& path, std::string& problem) {
    if (path.extension() == ".ogg") {
        float length = OggLength(path);
        if (length <= 0) problem = "not an Ogg Vorbis file";
        return length > 0 ? std::optional<float>(length) : std::nullopt;
    }
    SDL_AudioSpec spec{};
    Uint8* buffer = nullptr;
    Uint32 bytes = 0;
    if (!SDL_LoadWAV(path.string().c_str(), &spec, &buffer, &bytes)) {
        problem = SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(buffer);
    int frameBytes = SDL_AUDIO_BITSIZE(spec.format) / 8 * spec.channels;
    return frameBytes > 0 && spec.freq > 0 ? static_cast<float>(bytes) / frameBytes / spec.freq : 0.0f;
}

}  // namespace

std::optional<AudioClip> AudioClip::FromText(std::string_view name) {
    if (name.empty()) return AudioClip();
    if (!ContentName::StaysInside(name)) return std::nullopt;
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
        std::string problem;
        std::optional<float> length = LengthOf(path, problem);
        asset->length = length.value_or(0.0f);
        asset->broken = !length;
        // Once per file: the asset is cached, broken or not.
        if (asset->broken) Log::Warning("cannot read the sound " + path.string() + " (" + problem + "); it plays silent");
        it = cache.emplace(path, std::move(asset)).first;
    }
    return AudioClip(it->second);
}

AudioClip AudioClip::Load(std::string_view name) { return FromText(name).value_or(AudioClip()); }

}  // namespace dw
