#pragma once
#include <array>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/physics/LayerMask.hpp"

namespace dw {

class Collider2D;
class World;

// Watches one play for the difficulty curve: the hits the submarine takes
// and whether it was lost to them or to the screen's edge, how full the view
// is (how much of its width holds a hazard or rock other than the floor, and
// how many of them it holds), the longest stretch that shows none, and what
// the level offers to pick up.
class PlayMeter : public System {
public:
    explicit PlayMeter(World& world);

    int order() const override { return 200; }  // after the frame's play and removals
    void EndFrame() override;

    int hits = 0;              // times the submarine's health fell
    bool lostToEdge = false;   // it died with health left: it fell behind the screen
    bool boss = false;         // a boss fight started
    double playSeconds = 0;    // game seconds from the start of the play to its end
    double coverSeconds = 0;   // the play's seconds times the share of the view's width holding a hazard or rock
    double thingSeconds = 0;   // the play's seconds times the hazards and rocks in view
    double longestQuiet = 0;   // the longest stretch in seconds with none of them in view (nor a laser field or boss)
    int coins = 0;             // coins and big stars the level holds at the start of the play
    int items = 0;             // health, shield, god-mode and size items and reward boxes
    std::vector<float> missedStars;  // x of each big star still there when the play ended

private:
    void CountPickups();
    void NoteMissedStars();
    // Looks at the view: the share of its width that holds something, and how many things.
    void Look(float& cover, int& things);
    bool FightOrLasers() const;

    World& world_;
    LayerMask rock_ = 0;
    LayerMask hazards_ = 0;
    std::vector<Collider2D*> found_;
    std::array<bool, 64> columns_{};  // the view's width in whole units: does one hold something
    bool started_ = false;
    bool ended_ = false;
    float lastHealth_ = 0;
    double quiet_ = 0;
};

}  // namespace dw
