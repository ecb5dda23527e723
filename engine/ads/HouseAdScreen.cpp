/*
 * Builds the interface of one house ad and runs its clock. Build copies the creative and the
 * times, then lays out a strip, a card or a video, and keeps references to the parts that change
 * later. Tick adds real seconds and from the total works out the countdown, the swimming picture,
 * the reward and the moment the close button opens. The screen does not remove itself: Close and
 * timeUp merely report that it should go, and the owner destroys it. The parts are checked for
 * null before Tick touches them, so it can run on after one has gone.
 */
#include "engine/ads/HouseAdScreen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/data/Strings.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Sprite.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw {

DW_COMPONENT(HouseAdScreen);

namespace {

// Splits 0xRRGGBB into fractions of 255: 0xffe27a gives red 255/255 = 1, green 226/255 = 0.89 and
// blue 122/255 = 0.48.
constexpr Color Hex(unsigned rgb, float alpha = 1) {
    return {static_cast<float>((rgb >> 16) & 0xff) / 255, static_cast<float>((rgb >> 8) & 0xff) / 255,
            static_cast<float>(rgb & 0xff) / 255, alpha};
}

constexpr Color kHeadline = Hex(0xffe27a);
constexpr Color kBody = Hex(0xeafcff);
constexpr Color kBadge = Hex(0x9fe8f0);
constexpr float kBannerHeight = 76;        // design pixels
constexpr float kVideoSwim = 760;          // design pixels the submarine swims either side of the centre
constexpr float kVideoBob = 26;            // design pixels up and down
constexpr float kVideoBobRate = 2.2f;      // radians per second

// Where an element sits in its parent. Anchors are fractions of the parent, with y = 1 at the top;
// position and size are design pixels added to them.
struct Place {
    Vector2 anchorMin{0.5f, 0.5f};
    Vector2 anchorMax{0.5f, 0.5f};
    Vector2 position;
    Vector2 size{100, 100};
    Vector2 pivot{0.5f, 0.5f};
};

Place At(Vector2 anchor, Vector2 position, Vector2 size) { return {anchor, anchor, position, size, {0.5f, 0.5f}}; }
// The anchors span the whole parent and the size adds nothing, so the element fills it.
Place Stretch() { return {{0, 0}, {1, 1}, {0, 0}, {0, 0}, {0.5f, 0.5f}}; }

GameObject& Element(GameObject& parent, const char* name, const Place& place) {
    GameObject* o = parent.world().CreateObject(name, &parent);
    auto* rect = o->AddComponent<RectTransform>();
    rect->anchorMin = place.anchorMin;
    rect->anchorMax = place.anchorMax;
    rect->pivot = place.pivot;
    rect->anchoredPosition = place.position;
    rect->sizeDelta = place.size;
    return *o;
}

// With no sprite name the image keeps its default sprite and is tinted by the colour, as the
// dimming layer and the badge are. Pass blocks for surfaces that must catch the pointer;
// decoration leaves it off.
Image& AddImage(GameObject& o, const std::string& sprite, Color color = Color::white(), bool blocks = false) {
    auto* image = o.AddComponent<Image>();
    if (!sprite.empty()) image->sprite = Sprite::Load(sprite);
    image->color = color;
    image->raycastTarget = blocks;
    return *image;
}

// A creative's headline and body are string table keys; a creative without a body shows none.
const std::string& Translated(const std::string& key) { return key.empty() ? key : Strings::Get(key); }

// Bold text takes the display font, or a default Font when that one cannot be had.
Text& AddText(GameObject& o, const std::string& text, float size, Color color, TextAnchor alignment, bool bold) {
    auto* label = o.AddComponent<Text>();
    label->text = text;
    label->fontSize = size;
    label->color = color;
    label->alignment = alignment;
    if (bold) label->font = Font::FromText(Font::kDisplay).value_or(Font());
    return *label;
}

// The small "AD" tag every house ad carries, so nobody takes it for the game.
void AddBadge(GameObject& parent, const Place& place) {
    GameObject& badge = Element(parent, "Badge", place);
    AddImage(badge, "", Hex(0x02101e, 0.75f));
    GameObject& label = Element(badge, "Label", Stretch());
    AddText(label, Strings::Get("ad.badge"), 20, kBadge, TextAnchor::MiddleCenter, true);
}

}  // namespace

// The close button calls Close by this name (see BuildCloseButton), so the two strings must change
// together.
void HouseAdScreen::Reflect(TypeBuilder<HouseAdScreen>& t) { t.Method("Close", &HouseAdScreen::Close); }

HouseAdScreen& HouseAdScreen::Build(World& world, const HouseAdCreative& creative, const HouseAdTimes& times,
                                    int sortingOrder) {
    GameObject* root = world.CreateObject(std::string("House Ad (") + AdFormatName(creative.format) + ")");
    // The ad has to outlive a change of scene; its owner destroys it.
    world.DontDestroyOnLoad(*root);
    root->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    HouseAdScreen& screen = *root->AddComponent<HouseAdScreen>();
    // Both copies must be in place before the layout runs, since the Build methods read creative_.
    screen.creative_ = creative;
    screen.times_ = times;
    switch (creative.format) {
        case AdFormat::Banner:
            screen.BuildBanner(*root);
            break;
        case AdFormat::Interstitial:
        case AdFormat::Splash:
            screen.BuildCard(*root);
            break;
        case AdFormat::RewardedVideo:
            screen.BuildVideo(*root);
            break;
    }
    return screen;
}

// Anchors and pivot lie on the top edge, so the strip hangs 76 down from it at full width. The art
// is centred at x = 90 and 130 wide, so it ends at 155 and the texts start at 180. Measured from
// the middle, the headline box covers 0 to 28 and the body box -28 to -6, which leaves 6 between
// them.
void HouseAdScreen::BuildBanner(GameObject& root) {
    GameObject& strip = Element(root, "Banner", {{0, 1}, {1, 1}, {0, 0}, {0, kBannerHeight}, {0.5f, 1}});
    AddImage(strip, "ui_ad_banner.svg");
    GameObject& art = Element(strip, "Art", At({0, 0.5f}, {90, 0}, {130, 64}));
    AddImage(art, creative_.art).preserveAspect = true;
    // Boxes a little lower than their lines: a line may stand taller than its box, and at a larger
    // text size the headline would then run into the body.
    GameObject& headline = Element(strip, "Headline", {{0, 0.5f}, {0, 0.5f}, {180, 14}, {900, 28}, {0, 0.5f}});
    AddText(headline, Translated(creative_.headline), 27, kHeadline, TextAnchor::MiddleLeft, true);
    GameObject& body = Element(strip, "Body", {{0, 0.5f}, {0, 0.5f}, {180, -17}, {900, 22}, {0, 0.5f}});
    AddText(body, Translated(creative_.body), 20, kBody, TextAnchor::MiddleLeft, false);
    AddBadge(strip, At({1, 0.5f}, {-56, 0}, {56, 30}));
}

// The dimming layer covers the screen and catches clicks meant for the game. Heights are measured
// from the middle of the card, which reaches from -280 to 280: the window covers -72 to 228, the
// headline -138 to -82, the body -182 to -142 and the button -259 to -193. A taller part needs the
// ones below it moved.
void HouseAdScreen::BuildCard(GameObject& root) {
    GameObject& dim = Element(root, "Dim", Stretch());
    AddImage(dim, "", Hex(0x000000, 0.72f), true);
    GameObject& card = Element(root, "Card", At({0.5f, 0.5f}, {0, 0}, {880, 560}));
    AddImage(card, "ui_panel.svg", Color::white(), true);
    GameObject& window = Element(card, "Window", At({0.5f, 0.5f}, {0, 78}, {760, 300}));
    AddImage(window, creative_.backdrop.empty() ? "deep_water.svg" : creative_.backdrop);
    GameObject& art = Element(window, "Art", At({0.5f, 0.5f}, {0, -10}, {420, 210}));
    AddImage(art, creative_.art).preserveAspect = true;
    AddBadge(window, At({0, 1}, {44, -24}, {64, 32}));
    GameObject& headline = Element(card, "Headline", At({0.5f, 0.5f}, {0, -110}, {780, 56}));
    AddText(headline, Translated(creative_.headline), 42, kHeadline, TextAnchor::MiddleCenter, true);
    GameObject& body = Element(card, "Body", At({0.5f, 0.5f}, {0, -162}, {780, 40}));
    AddText(body, Translated(creative_.body), 25, kBody, TextAnchor::MiddleCenter, false);
    BuildCloseButton(card, {0.5f, 0.5f}, {0, -226});
}

// The backdrop fills the screen and catches the pointer. The picture, the bar and the countdown
// text are kept in members because MoveVideo, ShowCountdown and Tick change them while the video
// runs.
void HouseAdScreen::BuildVideo(GameObject& root) {
    GameObject& screen = Element(root, "Video", Stretch());
    AddImage(screen, creative_.backdrop.empty() ? "deep_water.svg" : creative_.backdrop, Color::white(), true);
    GameObject& art = Element(screen, "Art", At({0.5f, 0.5f}, {0, 0}, {360, 180}));
    AddImage(art, creative_.art).preserveAspect = true;
    art_ = art.GetComponent<RectTransform>();
    GameObject& headline = Element(screen, "Headline", At({0.5f, 1}, {0, -70}, {1000, 60}));
    AddText(headline, Translated(creative_.headline), 44, kHeadline, TextAnchor::MiddleCenter, true);
    GameObject& body = Element(screen, "Body", At({0.5f, 1}, {0, -122}, {1000, 40}));
    AddText(body, Translated(creative_.body), 26, kBody, TextAnchor::MiddleCenter, false);
    AddBadge(screen, At({0, 1}, {60, -40}, {64, 32}));
    GameObject& track = Element(screen, "Progress", At({0.5f, 0}, {0, 56}, {900, 22}));
    AddImage(track, "ui_slider_track.svg");
    GameObject& fill = Element(track, "Fill", Stretch());
    Image& bar = AddImage(fill, "ui_slider_fill.svg");
    bar.fillMethod = FillMethod::Horizontal;
    progress_ = &bar;
    GameObject& countdown = Element(screen, "Countdown", At({0.5f, 0}, {0, 100}, {900, 40}));
    // Starts empty; the first Tick writes the seconds left.
    countdown_ = &AddText(countdown, "", 28, kBody, TextAnchor::MiddleCenter, true);
    BuildCloseButton(screen, {1, 1}, {-130, -48});
    close_->interactable = true;  // a video can be skipped at any time, its reward with it
}

// Shared by the card and the video. It sets close_ and closeLabel_, so it must run before either
// is used.
void HouseAdScreen::BuildCloseButton(GameObject& parent, Vector2 anchor, Vector2 position) {
    GameObject& o = Element(parent, "Close", At(anchor, position, {220, 66}));
    AddImage(o, "ui_button_blue.svg", Color::white(), true);
    auto* button = o.AddComponent<Button>();
    button->highlightedSprite = Sprite::Load("ui_button_blue_lit.svg");
    // Off until OfferClose turns it on, so a card cannot be clicked away early; BuildVideo turns
    // it on straight after this call.
    button->interactable = false;
    button->onClick.emplace_back(&gameObject(), "Close");
    GameObject& label = Element(o, "Label", Stretch());
    closeLabel_ = &AddText(label, Strings::Get("ad.skip"), 26, Hex(0x06283d), TextAnchor::MiddleCenter, true);
    close_ = button;
}

// Time is added before the checks, so a limit reached in this frame takes effect in it. Tick(0) is
// valid and fills in the first texts.
void HouseAdScreen::Tick(float seconds) {
    elapsed_ += seconds;
    switch (creative_.format) {
        case AdFormat::Banner:
            break;
        case AdFormat::Splash:
            // closable_ makes this happen once; repeating it would pull the focus back to the
            // button every frame.
            if (!closable_) OfferClose("ad.skip");
            break;
        case AdFormat::Interstitial:
            if (!closable_ && elapsed_ >= times_.interstitialSkip) OfferClose("ad.close");
            // Asks closable_ again after the line above: in the frame the button opens, the
            // countdown must not write over its new label.
            if (!closable_) ShowCountdown();
            break;
        case AdFormat::RewardedVideo:
            MoveVideo();
            // watched_ stays set, so the reward text is written once and the countdown stops for
            // good.
            if (!watched_ && elapsed_ >= times_.video) {
                watched_ = true;
                if (countdown_) countdown_->text = Strings::Get("ad.rewardEarned");
                OfferClose("ad.close");
            }
            if (!watched_) ShowCountdown();
            break;
    }
}

void HouseAdScreen::ShowCountdown() {
    float until = creative_.format == AdFormat::Interstitial ? times_.interstitialSkip : times_.video;
    // Rounds up: with 3 seconds to wait, 2.4 elapsed leaves 0.6 and shows 1. Tick calls this only
    // while time is left, so 0 is not shown.
    int second = static_cast<int>(std::ceil(until - elapsed_));
    // The text is looked up and formatted again only when the whole second changes; the starting
    // -1 lets the first one through.
    if (second == shownSecond_) return;
    shownSecond_ = second;
    if (creative_.format == AdFormat::Interstitial) {
        if (closeLabel_) closeLabel_->text = Strings::Format("ad.skipIn", {{"n", Strings::Number(second)}});
    } else if (countdown_) {
        countdown_->text = Strings::Format("ad.rewardIn", {{"n", Strings::Number(second)}});
    }
}

void HouseAdScreen::MoveVideo() {
    // A video of no length counts as finished, which also avoids dividing by zero.
    if (progress_) progress_->fillAmount = times_.video > 0 ? std::min(1.0f, elapsed_ / times_.video) : 1.0f;
    if (!art_ || times_.video <= 0) return;
    float t = std::min(1.0f, elapsed_ / times_.video);
    // t runs from 0 to 1 and x from -760 to 760: 2 seconds into an 8-second video t is 0.25 and x
    // is -380. After the end x stays at 760 while the bobbing goes on, as that follows elapsed_.
    art_->anchoredPosition = {kVideoSwim * (2 * t - 1), kVideoBob * std::sin(elapsed_ * kVideoBobRate)};
}

// Sets closable_ first, so Back works even if the button has gone. Giving the button the focus
// lets keyboard and gamepad press it at once.
void HouseAdScreen::OfferClose(const char* labelKey) {
    closable_ = true;
    if (closeLabel_) closeLabel_->text = Strings::Get(labelKey);
    Button* button = close_.get();
    if (!button) return;
    button->interactable = true;
    if (UISystem* ui = world().GetSystem<UISystem>()) ui->SetFocus(button);
}

// A video can be closed from its first moment, although closable_ is set only at its end. A banner
// never becomes closable, so Close does nothing on it.
bool HouseAdScreen::canClose() const { return closable_ || creative_.format == AdFormat::RewardedVideo; }

// Leaves a request for HouseAds to find in its next look at the screen. A press that comes too
// early is dropped, not kept for later.
void HouseAdScreen::Close() {
    if (canClose()) closeWanted_ = true;
}

// The limits count from the opening, not from when the button opened. With the default times a
// video goes after 8 + 4 = 12 seconds, and only once watched_ is set.
bool HouseAdScreen::timeUp() const {
    switch (creative_.format) {
        case AdFormat::Banner:
            return false;
        case AdFormat::Interstitial:
            return elapsed_ >= times_.interstitial;
        case AdFormat::Splash:
            return elapsed_ >= times_.splash;
        case AdFormat::RewardedVideo:
            return watched_ && elapsed_ >= times_.video + times_.endCard;
    }
    return false;
}

}  // namespace dw
