/*
 * Runs scenes to chosen moments and saves rendered frames as PNG files, comparing none of them
 * with a reference. Each test builds its own scene, steps it by frame counts and passes it to one
 * shared helper.
 */
#include <gtest/gtest.h>

#include "ads/AdsController.hpp"
#include "engine/ads/HouseAds.hpp"
#include "engine/render/RenderSystem.hpp"
#include "flow/GameManager.hpp"
#include "support/ShippedScene.hpp"
#include "ui/MainMenuHomeScene.hpp"

namespace dw::test {

void Shot(ShippedScene& s, const char* file) {
    auto* r = s.world.GetSystem<RenderSystem>();
    // Asked for before the frame runs, so that this frame is the one captured; each shot also
    // advances the scene.
    r->RequestCapture();
    s.Frame();
    r->lastCapture().SavePng(std::string("/tmp/adsdata/") + file);
}

TEST(Shots, Settings) {
    ShippedScene s("Menu");
    s.Frame(10);
    MainMenuHomeScene::Instance->OpenSettings(true);
    s.Frame(10);
    Shot(s, "settings.png");
}

TEST(Shots, MenuAndVideo) {
    ShippedScene s("Menu");
    s.Frame(90);
    Shot(s, "menu_ads.png");
    MainMenuHomeScene::Instance->OpenInformation(true);
    s.Frame(5);
    Shot(s, "about.png");
    MainMenuHomeScene::Instance->OpenInformation(false);
    s.Frame(5);
    AdsController::instance->showRewardBasedVideo();
    s.Frame(200);
    Shot(s, "video.png");
    s.Frame(400);
    // Shots count too: 200 + 1 + 400 + 1 puts this 602 frames after the video call.
    Shot(s, "video_end.png");
    s.Frame(300);
    Shot(s, "menu_after.png");
}

TEST(Shots, VictoryInterstitial) {
    ShippedScene s("Playing Campaign");
    // A failed wait ends the test here, before Victory is called.
    ASSERT_TRUE(s.Until([&] { return s.Shows(s.menu().UI); }));
    s.Frame(60);
    GameManager::Instance->Victory();
    s.Frame(80);
    Shot(s, "interstitial.png");
    s.Frame(200);
    Shot(s, "interstitial_skip.png");
    s.world.GetSystem<HouseAds>()->fullScreen()->Close();
    s.Frame(30);
    Shot(s, "victory_banner.png");
}

TEST(Shots, Splash) {
    ShippedScene s("Start");
    s.Frame(60);
    Shot(s, "splash.png");
}

}  // namespace dw::test
