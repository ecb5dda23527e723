#pragma once
#include "enemies/BossAttack.hpp"

namespace dw {

// A boss's mines laid in its wake: after its tell it drops the order's
// rocketNumber rows of mines behind itself, each row as wide as the order's
// rocketSpread (1, 3 or 5 mines). The mines stay where they fall, so the
// scroll brings them across the screen to the player; they can be shot.
class BossMineLayer : public BossAttack {
public:
    Ref<GameObject> mine;   // the mine template; it removes itself in time
    float behind = 1.2f;    // units behind the boss where a row falls
    float spacing = 1.4f;   // units between two mines of a row
    float interval = 0.5f;  // seconds between two rows
    float reach = 4.2f;     // units from the camera centre beyond which no mine is laid

    static void Reflect(TypeBuilder<BossMineLayer>& t);

    AttackType Kind() const override { return AttackType::Mines; }
    void Strike(Submarine& boss, const AttackOrder& order, POS lane) override;
    bool Striking() const override { return striking_; }
    void Cancel() override;

private:
    Routine LayCo(int rows, int perRow);
    void LayRow(int perRow);

    bool striking_ = false;
    Ref<Submarine> boss_;
};

}  // namespace dw
