#pragma once
#include <vector>

#include "ui/MapPager.hpp"

namespace dw {

class Image;

// The world map's pager that marks the current page with a row of dots.
// Both arrows jump behind a 0.15 s fade and stop at the ends.
class MapControllerUI : public MapPager {
public:
    std::vector<Ref<Image>> Dots;  // one per page

    static void Reflect(TypeBuilder<MapControllerUI>& t);

    void Start() override;

    void Next();
    void Pre();
    // Moves on by world - 1 pages, staying on the pages.
    void SetCurrentWorld(int world);
    // Every dot dim and small, the current page's yellow and larger; missing dots are skipped.
    void SetDots();

private:
    Routine NextCo();
    Routine PreCo();
    Routine TurnCo(int pages);
};

}  // namespace dw
