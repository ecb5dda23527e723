#pragma once
#include <SDL.h>

#include <vector>

#include "engine/ads/HouseAds.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/UISystem.hpp"
#include "support/HeadlessPlatform.hpp"

namespace dw::test {

// A headless world with its UI and the house-ad network, serving one small
// creative of each kind; frames are 1/60 s of real time.
struct AdRig {
    HeadlessPlatform platform;
    World& world = platform.world;
    HouseAds& ads = world.AddSystem<HouseAds>(world);

    AdRig() {
        platform.render->drawEveryFrame = false;  // long waits go quickly; Draw() still draws
        ads.SetCreatives({{AdFormat::Banner, "Banner ad", "a strip", "", ""},
                          {AdFormat::Interstitial, "Card ad", "a card", "", ""},
                          {AdFormat::RewardedVideo, "Video ad", "a video", "", ""},
                          {AdFormat::Splash, "Splash ad", "a splash", "", ""}});
    }

    void Frame(int frames = 1) {
        for (int i = 0; i < frames; ++i) world.Frame(1.0f / 60);
    }
    void Seconds(float seconds) { Frame(static_cast<int>(seconds * 60 + 0.5f)); }
    // Until the ads asked for now have loaded (or failed).
    void WaitForLoads() { Seconds(ads.loadSeconds + 0.1f); }

    // A key pressed and let go, one frame each.
    void Key(SDL_Scancode code) {
        for (bool down : {true, false}) {
            HeadlessPlatform::PushKey(code, down);
            Frame();
        }
    }

    Selectable* focused() const { return platform.ui->focused(); }
    Button* closeButton() const { return ads.fullScreen() ? ads.fullScreen()->closeButton() : nullptr; }
};

}  // namespace dw::test
