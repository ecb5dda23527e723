#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/audio/AudioClipAsset.hpp"

namespace dw {

// A handle to a sound under content/sound/, loaded by name once per run and
// shared. In scene data a clip is its file name ("click.wav"); "" is no clip.
class AudioClip {
public:
    AudioClip() = default;

    // The named clip; nothing when the file is missing (logged).
    static std::optional<AudioClip> FromText(std::string_view name);
    std::string ToText() const { return asset_ ? asset_->name : std::string(); }
    // The named clip, or no clip (logged) when it cannot be found.
    static AudioClip Load(std::string_view name);

    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const AudioClip& other) const { return asset_ == other.asset_; }
    const AudioClipAsset* asset() const { return asset_.get(); }
    // Seconds.
    float length() const { return asset_ ? asset_->length : 0.0f; }

private:
    explicit AudioClip(std::shared_ptr<const AudioClipAsset> asset) : asset_(std::move(asset)) {}
    std::shared_ptr<const AudioClipAsset> asset_;
};

}  // namespace dw
