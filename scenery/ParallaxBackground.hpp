#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "scenery/BgTexture.hpp"

namespace dw {

// Scrolls the pictures of several background layers in proportion to how
// far its target (the main camera unless set) has moved along x since the
// first frame, each layer at its own rate, so far layers seem to drift
// slower than near ones. The layers themselves do not move.
class ParallaxBackground : public Behaviour {
public:
    std::vector<BgTexture> Backgrounds;  // the layers, far to near
    Ref<Transform> target;               // whose travel drives the scroll; the main camera when unset

    static void Reflect(TypeBuilder<ParallaxBackground>& t);

    void Start() override;
    void Update() override;

    // The picture offset of a layer of this rate after the target moved this far: -1 < u < 1.
    static float OffsetFor(float travelled, float speedBG);

    float highContrastShade = 0.4f;      // the layers' brightness with high contrast on (1 as drawn)

private:
    float startPosX = 0;
    std::vector<Color> colors_;          // each layer's own tint, which the shade multiplies
};

}  // namespace dw
