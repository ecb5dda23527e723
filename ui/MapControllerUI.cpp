/*
 * Turns the world map's pages and marks the current one with a dot. Both arrows run TurnCo, which
 * moves the page number and the target x together, then shifts the strip behind a fade.
 * allowPressButton is false during a turn, so presses in that time are dropped, not queued.
 */
#include "ui/MapControllerUI.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "ui/BlackScreenUI.hpp"

namespace dw {

DW_COMPONENT(MapControllerUI);

namespace {

constexpr float kJumpFade = 0.15f;               // seconds each way of a page change
constexpr Color kDot{1, 1, 1, 0.5f};
constexpr Color kCurrentDot{255 / 255.0f, 235 / 255.0f, 4 / 255.0f, 1};
constexpr Vector2 kDotSize{28, 28};              // design pixels
constexpr Vector2 kCurrentDotSize{38, 38};       // design pixels

void Mark(Image* dot, Color color, Vector2 size) {
    if (!dot) return;
    dot->color = color;
    if (auto* rect = dot->GetComponent<RectTransform>()) rect->sizeDelta = size;
}

}  // namespace

void MapControllerUI::Reflect(TypeBuilder<MapControllerUI>& t) {
    t.Inherit<MapPager>()
        .Field("Dots", &MapControllerUI::Dots)
        .Method("Next", &MapControllerUI::Next)
        .Method("Pre", &MapControllerUI::Pre)
        .Method("SetCurrentWorld", &MapControllerUI::SetCurrentWorld)
        .Method("SetDots", &MapControllerUI::SetDots);
}

void MapControllerUI::Start() { SetDots(); }

void MapControllerUI::SetDots() {
    for (const Ref<Image>& dot : Dots) Mark(dot.get(), kDot, kDotSize);
    // There may be fewer dots than pages; a page without one leaves them all dim.
    if (currentPos >= 0 && currentPos < static_cast<int>(Dots.size())) {
        Mark(Dots[static_cast<std::size_t>(currentPos)].get(), kCurrentDot, kCurrentDotSize);
    }
}

void MapControllerUI::SetCurrentWorld(int world) {
    // Counts from the current page: from page 0 of 3, world 5 gives 4, clamped to 2. The inner max
    // keeps the range valid with no pages.
    currentPos = std::clamp(currentPos + world - 1, 0, std::max(0, howManyBlocks - 1));
    newPosX -= step * static_cast<float>(world - 1);
    ClampTarget();
    SetMapPosition();
    SetDots();
}

void MapControllerUI::Next() {
    if (allowPressButton) StartCoroutine(NextCo());
}

void MapControllerUI::Pre() {
    if (allowPressButton) StartCoroutine(PreCo());
}

Routine MapControllerUI::NextCo() { return TurnCo(1); }

Routine MapControllerUI::PreCo() { return TurnCo(-1); }

Routine MapControllerUI::TurnCo(int pages) {
    allowPressButton = false;
    SoundManager::Click();
    if (pages > 0 ? AtLastPage() : AtFirstPage()) {
        // Without this, a press at either end would leave both arrows dead.
        allowPressButton = true;
        co_return;
    }
    currentPos += pages;
    newPosX -= step * static_cast<float>(pages);
    ClampTarget();
    if (BlackScreenUI::instance) BlackScreenUI::instance->Show(kJumpFade);
    // The strip moves only once the fade has had its time; earlier, the jump would be seen.
    co_await WaitForSeconds{kJumpFade};
    SetMapPosition();
    if (BlackScreenUI::instance) BlackScreenUI::instance->Hide(kJumpFade);
    SetDots();
    allowPressButton = true;
}

}  // namespace dw
