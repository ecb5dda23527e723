#pragma once
#include "engine/core/Color.hpp"
#include "engine/render/Sprite.hpp"

namespace dw {

// What an Animator drives on its object: the picture and the tint of a
// sprite renderer or a UI image.
class AnimatedGraphic {
public:
    virtual ~AnimatedGraphic() = default;
    virtual void SetAnimatedSprite(const Sprite& sprite) = 0;
    virtual Color animatedColor() const = 0;
    virtual void SetAnimatedColor(Color color) = 0;
};

}  // namespace dw
