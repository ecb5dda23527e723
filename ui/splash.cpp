#include "ui/splash.hpp"

#include "engine/input/Input.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/SplashAd.hpp"

namespace dw {

DW_COMPONENT(splash);

void splash::Start() { SplashAd::Current().Initialize(); }

void splash::Update() {
    if (Input::GetKey(Key::Escape)) Application::Quit();
}

// The interface is drawn once per frame, after every LateUpdate.
void splash::LateUpdate() { SplashAd::Current().ShowSplash(); }

}  // namespace dw
