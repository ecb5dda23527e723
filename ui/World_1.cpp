/*
 * Turns the pages of the world map, keeping the page number currentPos and the strip's target
 * newPosX in step. Pre starts a slide that Update carries on frame by frame, while a delayed Show
 * swaps the page's objects. Next runs a coroutine that waits for the fade, then places the strip
 * and swaps the objects in one go. The sliding flag holds off a second Pre, and allowPressButton a
 * second Next.
 */
#include "ui/World_1.hpp"

#include <algorithm>
#include <cmath>

#include "audio/SoundManager.hpp"
#include "engine/ui/RectTransform.hpp"
#include "session/GlobalValue.hpp"
#include "ui/BlackScreenUI.hpp"

namespace dw {

DW_COMPONENT(World_1);

namespace {

constexpr float kSlideFade = 0.35f;  // seconds each way of a backward change
constexpr float kJumpFade = 0.15f;   // seconds each way of a forward change
constexpr float kSnap = 10;          // design pixels from the target at which a slide ends

// Hides everything before showing one entry, so a position outside the list leaves all of them
// hidden.
void ShowOnly(const std::vector<Ref<GameObject>>& objects, int pos) {
    for (const Ref<GameObject>& o : objects) {
        if (o) o->SetActive(false);
    }
    if (pos >= 0 && pos < static_cast<int>(objects.size()) && objects[static_cast<std::size_t>(pos)]) {
        objects[static_cast<std::size_t>(pos)]->SetActive(true);
    }
}

}  // namespace

void World_1::Reflect(TypeBuilder<World_1>& t) {
    t.Inherit<MapPager>()
        .Field("Backgrounds", &World_1::Backgrounds)
        .Field("Panels", &World_1::Panels)
        .Method("Next", &World_1::Next)
        .Method("Pre", &World_1::Pre)
        .Method("Show", &World_1::Show);
}

void World_1::Start() {
    int f = GlobalValue::finishGameAtLevel;
    // One page is open per ten finished levels, up to five. The tests are strict: 10 gives 1 page,
    // 11 gives 2, 25 gives 3.
    howManyBlocks = f > 40 ? 5 : f > 30 ? 4 : f > 20 ? 3 : f > 10 ? 2 : 1;
    SetBackgroundPanel(currentPos);
}

void World_1::SetBackgroundPanel(int pos) {
    ShowOnly(Backgrounds, pos);
    ShowOnly(Panels, pos);
}

void World_1::Show() {
    SetBackgroundPanel(currentPos);
    if (BlackScreenUI::instance) BlackScreenUI::instance->Hide(kSlideFade);
}

void World_1::Update() {
    RectTransform* strip = BlockLevel.get();
    if (!sliding || !strip) return;
    float x = strip->anchoredPosition.x;
    // Closes a share of the gap: at smooth 10 and a 0.02 s frame, 100 pixels left become 80. The
    // cap of 1 keeps a long frame from passing the target.
    x += (newPosX - x) * std::min(1.0f, smooth * time().deltaTime());
    // Steps that shrink with the gap may never land exactly on the target. Without this snap
    // sliding could stay true, and Pre would go on ignoring presses.
    if (std::fabs(x - newPosX) < kSnap) {
        x = newPosX;
        sliding = false;
    }
    strip->anchoredPosition.x = x;
}

void World_1::Pre() {
    if (sliding) return;
    if (AtFirstPage()) {
        currentPos = howManyBlocks - 1;
        newPosX = LastPageX();
    } else {
        currentPos -= 1;
        // Earlier pages lie to the left, so going back moves the strip right; NextCo subtracts the
        // same step.
        newPosX += step;
    }
    if (BlackScreenUI::instance) BlackScreenUI::instance->Show(kSlideFade);
    Invoke("Show", kSlideFade);
    ClampTarget();
    sliding = true;
    SoundManager::Click();
}

void World_1::Next() {
    if (allowPressButton) StartCoroutine(NextCo());
}

Routine World_1::NextCo() {
    // Cleared before the wait, so presses during the fade start no second coroutine. Each way out
    // must set it again, the early return on the last page included, or Next would stop
    // responding.
    allowPressButton = false;
    SoundManager::Click();
    if (AtLastPage()) {
        allowPressButton = true;
        co_return;
    }
    currentPos += 1;
    newPosX -= step;
    ClampTarget();
    if (BlackScreenUI::instance) BlackScreenUI::instance->Show(kJumpFade);
    co_await WaitForSeconds{kJumpFade};
    SetMapPosition();
    // Behind the fade the new page's background and buttons come in, as after a backward change.
    SetBackgroundPanel(currentPos);
    if (BlackScreenUI::instance) BlackScreenUI::instance->Hide(kJumpFade);
    allowPressButton = true;
}

}  // namespace dw
