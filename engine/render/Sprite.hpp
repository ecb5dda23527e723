#pragma once
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "engine/core/Vector2.hpp"
#include "engine/render/SpriteAsset.hpp"

namespace dw {

// A handle to a picture under content/art/, loaded by name once per run and
// shared. In scene data a sprite is its file name ("coin.svg"); "" is no sprite.
class Sprite {
public:
    Sprite() = default;

    // The named sprite; nothing when the file is missing or not a picture (logged).
    static std::optional<Sprite> FromText(std::string_view name);
    std::string ToText() const { return asset_ ? asset_->name : std::string(); }
    // The named sprite, or no sprite (logged) when it cannot be loaded.
    static Sprite Load(std::string_view name);

    explicit operator bool() const { return asset_ != nullptr; }
    bool operator==(const Sprite& other) const { return asset_ == other.asset_; }
    const SpriteAsset* asset() const { return asset_.get(); }
    // World units at scale 1.
    Vector2 size() const;

private:
    explicit Sprite(std::shared_ptr<const SpriteAsset> asset) : asset_(std::move(asset)) {}
    std::shared_ptr<const SpriteAsset> asset_;
};

}  // namespace dw
