#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class CanvasGroup;
class RectTransform;

// What the world map's two pagers share: a strip of pages of level
// buttons, one page shown at a time; page k (from 0) sits at x = -k * step.
// The map's music plays while the pager is enabled. An arrow that would do
// nothing where the map stands is dimmed and takes no press or focus.
class MapPager : public Behaviour {
public:
    Ref<RectTransform> BlockLevel;  // the strip holding every page; its anchored x selects the page
    int howManyBlocks = 3;          // pages
    float step = 720;               // design pixels: the width of one page
    AudioClip music;                // music while the map is shown
    Ref<CanvasGroup> preArrow;      // the back arrow, dimmed where it would do nothing
    Ref<CanvasGroup> nextArrow;     // the forward arrow, likewise
    float deadArrowAlpha = 0.35f;   // opacity of an arrow that would do nothing

    static void Reflect(TypeBuilder<MapPager>& t);

    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

    // The strip jumps to the target page.
    void SetMapPosition();
    // Every level opens (the passed count grows by 1000) and the scene reloads.
    void UnlockAllLevels();

    int page() const { return currentPos; }
    float targetX() const { return newPosX; }
    bool buttonsAccepted() const { return allowPressButton; }

protected:
    // Whether the back and forward arrows would turn the page from where the map stands.
    virtual bool CanGoBack() const { return !AtFirstPage(); }
    virtual bool CanGoOn() const { return !AtLastPage(); }
    // The target x of the last page; the first is at 0.
    float LastPageX() const;
    bool AtLastPage() const;
    bool AtFirstPage() const;
    // Keeps the target on the pages.
    void ClampTarget();
    // Dims an arrow that would do nothing (the focus moving to the other one) and lights it again.
    void ShowArrow(CanvasGroup* arrow, bool usable, CanvasGroup* other);

    float newPosX = 0;
    int currentPos = 0;
    bool allowPressButton = true;
};

}  // namespace dw
