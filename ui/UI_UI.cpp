/*
 * Drives the play screen's readouts from PlaySession::Current. Start settles once what the game
 * type needs: endless play hides the stars and the slider, while other play measures the way to
 * the finish and hides the distance counter. Update then polls the session and the player each
 * frame and pushes their values into the widgets. Ratio turns raw amounts into the 0 to 1 range
 * that the bars and the slider take.
 */
#include "ui/UI_UI.hpp"

#include <algorithm>

#include "engine/data/Strings.hpp"
#include "engine/core/Mathf.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"
#include "player/Player.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(UI_UI);

namespace {

constexpr Color kStarMissing{1, 1, 1, 0};  // its slot, outlined to stand out from every sea, shows through

}  // namespace

void UI_UI::Reflect(TypeBuilder<UI_UI>& t) {
    t.Field("lerpSpeed", &UI_UI::lerpSpeed)
        .Field("healthBar", &UI_UI::healthBar)
        .Field("bulletBar", &UI_UI::bulletBar)
        .Field("progressSlider", &UI_UI::progressSlider)
        .Field("distanceObj", &UI_UI::distanceObj)
        .Field("distanceTxt", &UI_UI::distanceTxt)
        .Field("starContainer", &UI_UI::starContainer)
        .Field("star1", &UI_UI::star1)
        .Field("star2", &UI_UI::star2)
        .Field("star3", &UI_UI::star3);
}

// Testing max first avoids a division by zero, and the clamp keeps a bar within its frame: 30 of
// 120 gives 0.25, 150 of 120 gives 1.
float UI_UI::Ratio(float value, float max) { return max > 0 ? std::clamp(value / max, 0.0f, 1.0f) : 0.0f; }

void UI_UI::Start() {
    if (progressSlider) progressSlider->value = 0;
    PlaySession* play = PlaySession::Current;
    if (!play) return;
    if (play->gameType == GAMETYPE::ENDLESS) {
        if (starContainer) starContainer->SetActive(false);
        if (progressSlider) progressSlider->gameObject().SetActive(false);
        return;
    }
    // Measured once, from where the player stands at Start. A finish at x 210 and a player at x 10
    // give 200, so 50 travelled later puts the slider at 0.25.
    if (play->finish && play->player) {
        maxDistance = play->finish->position().x - play->player->transform().position().x;
    }
    if (distanceObj) distanceObj->SetActive(false);
    ShowSubmarineOnTheBar(*play);
}

void UI_UI::ShowSubmarineOnTheBar(const PlaySession& play) {
    // The bar's marker is the submarine picked in the shop, not the one the scene data drew.
    const SpriteRenderer* hull = play.player ? play.player->GetComponent<SpriteRenderer>() : nullptr;
    RectTransform* handle = progressSlider ? progressSlider->handleRect.get() : nullptr;
    Image* marker = handle ? handle->GetComponent<Image>() : nullptr;
    // If any link from player to sprite or from slider to image is missing, the marker keeps the
    // look it had. The copy is made once, so later changes to the hull do not reach it.
    if (!hull || !marker || !hull->sprite) return;
    marker->sprite = hull->sprite;
    marker->color = hull->paint;
}

void UI_UI::ShowProgress() {
    const PlaySession* play = PlaySession::Current;
    const Player* player = play->player.get();
    // A place behind the start counts as 0, and so does having no player.
    int travelled = player ? std::max(0, play->DistanceAt(player->transform().position().x)) : 0;
    if (play->gameType == GAMETYPE::ENDLESS) {
        if (distanceTxt) distanceTxt->text = Strings::Format("play.distance", {{"n", Strings::Number(travelled)}});
        return;
    }
    currentDistance = static_cast<float>(travelled);
    // No gate, or one that is not ahead of the start, leaves nothing to measure against.
    if (progressSlider) progressSlider->value = Ratio(currentDistance, maxDistance);
}

// Moves the bar by a share of the remaining gap, so it slows as it nears the target. With
// lerpSpeed 1 and a 0.02 s frame, a scale of 1 heading for 0.5 becomes 0.99. The clamp stops a
// long frame from overshooting.
void UI_UI::Glide(Transform* bar, float target, float dt) const {
    if (!bar) return;
    Vector3 scale = bar->localScale();
    scale.x = Mathf::Lerp(scale.x, target, std::clamp(lerpSpeed * dt, 0.0f, 1.0f));
    bar->SetLocalScale({scale.x, 1, 1});
}

// At zero stars all three icons turn clear. Above zero only the icons below the count are touched:
// with 2, the first two turn white and the third keeps its colour.
void UI_UI::ShowStars() {
    int n = PlaySession::Current->stars;
    Image* stars[] = {star1.get(), star2.get(), star3.get()};
    for (int i = 0; i < 3; ++i) {
        if (!stars[i]) continue;
        if (n <= 0) stars[i]->color = kStarMissing;
        else if (i < n) stars[i]->color = Color::white();
    }
}

void UI_UI::Update() {
    PlaySession* play = PlaySession::Current;
    // ShowProgress and ShowStars use the current session without testing it, so this check has to
    // come before them.
    if (!play) return;
    ShowProgress();
    if (const Player* p = play->player.get()) {
        const float dt = time().deltaTime();
        Glide(healthBar.get(), Ratio(p->currentHealth, p->maxHealth), dt);
        Glide(bulletBar.get(), Ratio(p->currentShootEnegry, p->maxShootEnegry), dt);
    }
    ShowStars();
}

}  // namespace dw
