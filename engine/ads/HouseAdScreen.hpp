#pragma once
#include "engine/ads/AdFormat.hpp"
#include "engine/ads/HouseAdCreatives.hpp"
#include "engine/core/World.hpp"

namespace dw {

class Button;
class Image;
class RectTransform;
class Text;

// How long the house ads last, in real seconds (they run on while the game is paused).
struct HouseAdTimes {
    float interstitialSkip = 3;  // before an interstitial can be closed
    float interstitial = 10;     // an interstitial closes itself after this
    float video = 8;             // a rewarded video's length: watched this long, it pays
    float endCard = 4;           // the reward card after the video, then it closes itself
    float splash = 3;            // the splash closes itself after this; it can be skipped at once
};

// One house ad on the screen, on a canvas of its own: a banner strip across
// the top, or a full-screen card (interstitial, splash) or video with its
// close button. HouseAds builds it, ticks it every frame and removes it;
// its close button and Back come back to HouseAds through closeWanted().
class HouseAdScreen : public Behaviour {
public:
    static void Reflect(TypeBuilder<HouseAdScreen>& t);

    // A new screen for the creative on a persistent canvas drawn at this order; Tick(0) brings it up to date.
    static HouseAdScreen& Build(World& world, const HouseAdCreative& creative, const HouseAdTimes& times, int sortingOrder);

    // Advances the countdowns and the video by real seconds.
    void Tick(float seconds);
    // The close button's click and the player's Back: honoured once the ad
    // can be closed (a video at any time, before its end without its reward).
    void Close();

    bool fullScreen() const { return creative_.format != AdFormat::Banner; }
    bool canClose() const;
    bool closeWanted() const { return closeWanted_; }
    // The video ran to its end (its reward is due).
    bool watched() const { return watched_; }
    // Its time is up: it closes itself.
    bool timeUp() const;
    Button* closeButton() const { return close_.get(); }
    const HouseAdCreative& creative() const { return creative_; }

private:
    void BuildBanner(GameObject& root);
    void BuildCard(GameObject& root);
    void BuildVideo(GameObject& root);
    void BuildCloseButton(GameObject& parent, Vector2 anchor, Vector2 position);
    void ShowCountdown();
    void OfferClose(const char* labelKey);
    void MoveVideo();

    HouseAdCreative creative_;
    HouseAdTimes times_;
    float elapsed_ = 0;
    bool closable_ = false;
    bool closeWanted_ = false;
    bool watched_ = false;
    int shownSecond_ = -1;  // the whole second the countdown shows
    Ref<Button> close_;
    Ref<Text> closeLabel_;
    Ref<Text> countdown_;
    Ref<Image> progress_;
    Ref<RectTransform> art_;
};

}  // namespace dw
