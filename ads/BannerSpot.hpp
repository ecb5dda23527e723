#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Where the banner may show: the advertising controller's banner is on the
// screen while this object is active (an end-of-play panel, say) and leaves
// with it, so it never covers a play in progress.
class BannerSpot : public Behaviour {
public:
    static void Reflect(TypeBuilder<BannerSpot>& /*t*/) {}

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace dw
