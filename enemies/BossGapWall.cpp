/*
 * Drives a wall across the screen through one number, offset_, its distance from the camera
 * centre. Strike fixes the gap and the starting offset, WallCo waits out the tell and then
 * advances offset_, and LateUpdate turns it into a world position for the pieces. A finished wall
 * and an interrupted one both end in Cancel.
 */
#include "enemies/BossGapWall.hpp"

#include <algorithm>

#include "enemies/PlayerFacing.hpp"
#include "enemies/Submarine.hpp"
#include "enemies/ViewLanes.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(BossGapWall);

void BossGapWall::Reflect(TypeBuilder<BossGapWall>& t) {
    ReflectTell(t);
    t.Field("pieces", &BossGapWall::pieces)
        .Field("laneHeight", &BossGapWall::laneHeight)
        .Field("ahead", &BossGapWall::ahead)
        .Field("speed", &BossGapWall::speed)
        .Field("beyond", &BossGapWall::beyond);
}

float BossGapWall::LaneY(POS lane) const { return ViewLaneY(world(), lane, laneHeight); }

float BossGapWall::TellLeft() const { return std::max(0.0f, static_cast<float>(movesAt_ - time().time())); }

void BossGapWall::Strike(Submarine& boss, const AttackOrder&, POS lane) {
    gap_ = lane;
    // offset2 grows away from the player's side and offset_ towards it, hence the minus: a boss at
    // 6 with ahead 1.8 starts the wall at -4.2.
    offset_ = -(boss.offset2 - ahead);
    StartCoroutine(WallCo());
}

Routine BossGapWall::WallCo() {
    striking_ = true;
    movesAt_ = time().time() + tellSeconds;
    ShowPieces(true, false);
    PlayTell();
    co_await WaitForSeconds{tellSeconds};
    ShowPieces(false, true);
    PlayFromBoss(soundStrike);
    while (offset_ < beyond) {
        offset_ += speed * time().deltaTime();
        co_await NextFrame{};
    }
    Cancel();
}

void BossGapWall::ShowPieces(bool tell, bool live) {
    for (const SweepBand& piece : pieces) {
        // The gap's piece has both parts switched off whatever is asked, so gap_ must be set
        // before WallCo starts.
        const bool open = piece.lane == gap_;
        if (piece.tell) piece.tell->SetActive(tell && !open);
        if (piece.live) piece.live->SetActive(live && !open);
    }
}

void BossGapWall::LateUpdate() {
    const Camera* camera = Camera::main(world());
    if (!camera || !striking_) return;
    // Taken from the camera afresh each frame, so the wall keeps its place in the view as the
    // camera moves.
    const float x = camera->transform().position().x - offset_ * PlayerSide();
    for (const SweepBand& piece : pieces) PlaceBand(world(), piece, x, laneHeight);
}

void BossGapWall::Cancel() {
    StopAllCoroutines();
    ShowPieces(false, false);
    striking_ = false;
}

}  // namespace dw
