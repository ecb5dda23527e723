#pragma once
#include "engine/platform/SplashAd.hpp"

namespace dw {

// The splash provider of a build without an advertising network: it counts
// what it was asked and shows nothing.
class LocalSplashAd : public SplashAd {
public:
    void Initialize() override { ++initialized_; }
    void ShowSplash() override { ++shown_; }

    int initialized() const { return initialized_; }
    int shown() const { return shown_; }

private:
    int initialized_ = 0;
    int shown_ = 0;
};

}  // namespace dw
