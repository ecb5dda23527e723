/*
 * Forwards enabling and disabling to AdsController::instance as showBanner and hideBanner, doing
 * nothing without one.
 */
#include "ads/BannerSpot.hpp"

#include "ads/AdsController.hpp"

namespace dw {

DW_COMPONENT(BannerSpot);

void BannerSpot::OnEnable() {
    if (AdsController::instance) AdsController::instance->showBanner();
}

void BannerSpot::OnDisable() {
    if (AdsController::instance) AdsController::instance->hideBanner();
}

}  // namespace dw
