#pragma once
#include <memory>

namespace dw {

// The splash advertisement service: started once by the screen that shows
// it, then asked to show its splash each time that screen is drawn. What it
// shows and how often is the provider's business. One provider serves the
// whole run (the documented single instance); the local one shows nothing.
class SplashAd {
public:
    virtual ~SplashAd() = default;

    virtual void Initialize() = 0;
    virtual void ShowSplash() = 0;

    // The provider in use: the local one unless another was installed.
    static SplashAd& Current();
    // Replaces the provider (null brings the local one back).
    static void Install(std::unique_ptr<SplashAd> provider);
};

}  // namespace dw
