#include "ui/splash.hpp"

#include "engine/ads/AdNetwork.hpp"
#include "engine/app/Application.hpp"
#include "engine/input/Input.hpp"

namespace dw {

DW_COMPONENT(splash);

void splash::Start() {
    if (AdNetwork* ads = AdNetwork::Current()) ads->StartSplash();
}

void splash::Update() {
    if (Input::GetKey(Key::Escape)) Application::Quit();
}

// The interface is drawn once per frame, after every LateUpdate.
void splash::LateUpdate() {
    if (AdNetwork* ads = AdNetwork::Current()) ads->ShowSplash();
}

}  // namespace dw
