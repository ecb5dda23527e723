#pragma once
#include <vector>

#include "ui/MapPager.hpp"

namespace dw {

// The world map's pager with a background and a panel per page (the panel
// holds that page's level buttons). Back slides the strip under a 0.35 s
// fade and wraps from the first page to the last; forward jumps behind a
// 0.15 s fade and stops at the last page.
class World_1 : public MapPager {
public:
    std::vector<Ref<GameObject>> Backgrounds;  // one per page
    std::vector<Ref<GameObject>> Panels;       // one per page

    static void Reflect(TypeBuilder<World_1>& t);

    void Start() override;
    void Update() override;

    void Next();
    void Pre();
    // After a backward change: the page's background and panel, then the fade lifts.
    void Show();
    // Only the background and panel of this page are shown; missing entries are skipped.
    void SetBackgroundPanel(int pos);

    bool isSliding() const { return sliding; }

protected:
    // Back wraps from the first page to the last, so it only does nothing on a map of one page.
    bool CanGoBack() const override { return howManyBlocks > 1; }

private:
    Routine NextCo();

    bool sliding = false;
    float smooth = 10;  // per second: how fast a slide closes on its target
};

}  // namespace dw
