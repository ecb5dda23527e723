/*
 * Registers a layer's two fields under their names, for use inside ParallaxBackground's list.
 */
#include "scenery/BgTexture.hpp"

#include "engine/core/World.hpp"
#include "engine/render/SpriteRenderer.hpp"

namespace dw {

void BgTexture::Reflect(RecordBuilder<BgTexture>& r) {
    r.Field("Background", &BgTexture::Background).Field("speedBG", &BgTexture::speedBG);
}

}  // namespace dw
