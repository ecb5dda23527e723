/*
 * Strikes the three lanes one after another, each with its own tell and live period. Strike fixes
 * the order, SweepCo switches the bands by it, and LateUpdate keeps them placed by the camera.
 * Windows computes the same schedule from startedAt_ alone, so a change to the waits in SweepCo
 * must be made there too.
 */
#include "enemies/BossLaneSweep.hpp"

#include "enemies/ViewLanes.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

DW_COMPONENT(BossLaneSweep);

namespace {

void Show(const Ref<GameObject>& part, bool shown) {
    if (part) part->SetActive(shown);
}

}  // namespace

void BossLaneSweep::Reflect(TypeBuilder<BossLaneSweep>& t) {
    ReflectTell(t);
    t.Field("bands", &BossLaneSweep::bands)
        .Field("laneHeight", &BossLaneSweep::laneHeight)
        .Field("liveSeconds", &BossLaneSweep::liveSeconds);
}

std::array<POS, 3> BossLaneSweep::Order(POS lane) {
    switch (lane) {
        case POS::Up:
            return {POS::Up, POS::Middle, POS::Down};
        case POS::Down:
            return {POS::Down, POS::Middle, POS::Up};
        case POS::Middle:
            break;
    }
    return {POS::Middle, POS::Up, POS::Down};
}

float BossLaneSweep::LaneY(POS lane) const { return ViewLaneY(world(), lane, laneHeight); }

const SweepBand* BossLaneSweep::BandOf(POS lane) const {
    for (const SweepBand& band : bands) {
        if (band.lane == lane) return &band;
    }
    return nullptr;
}

void BossLaneSweep::Strike(Submarine&, const AttackOrder&, POS lane) {
    order_ = Order(lane);
    StartCoroutine(SweepCo());
}

Routine BossLaneSweep::SweepCo() {
    striking_ = true;
    startedAt_ = time().time();
    for (POS lane : order_) {
        // Points into bands and is held across both waits, so bands must not be resized during a
        // sweep. A lane without a band still takes its full time, which keeps later lanes on the
        // schedule Windows reports.
        const SweepBand* band = BandOf(lane);
        if (band) Show(band->tell, true);
        PlayTell(band ? band->tell.get() : nullptr);
        co_await WaitForSeconds{tellSeconds};
        if (band) Show(band->tell, false);
        if (band) Show(band->live, true);
        PlayFromBoss(soundStrike);
        co_await WaitForSeconds{liveSeconds};
        if (band) Show(band->live, false);
    }
    striking_ = false;
}

void BossLaneSweep::LateUpdate() {
    const Camera* camera = Camera::main(world());
    if (!camera) return;
    for (const SweepBand& band : bands) PlaceBand(world(), band, camera->transform().position().x, laneHeight);
}

void BossLaneSweep::Windows(std::vector<Window>& out) const {
    if (!striking_) return;
    const float since = static_cast<float>(time().time() - startedAt_);
    const float period = tellSeconds + liveSeconds;
    for (std::size_t k = 0; k < order_.size(); ++k) {
        // Seconds from now, negative once the lane is live. With tellSeconds 0.8, liveSeconds 0.5
        // and 1.0 s elapsed, the lanes give -0.2 to 0.3, 1.1 to 1.6 and 2.4 to 2.9.
        const float from = period * static_cast<float>(k) + tellSeconds - since;
        const float to = from + liveSeconds;
        if (to > 0) out.push_back({LaneY(order_[k]), laneHeight / 2, from, to});
    }
}

void BossLaneSweep::HideAll() {
    for (const SweepBand& band : bands) {
        Show(band.tell, false);
        Show(band.live, false);
    }
}

void BossLaneSweep::Cancel() {
    StopAllCoroutines();
    // A coroutine stopped during a wait never reaches its own hiding lines, so a band would
    // otherwise stay shown.
    HideAll();
    striking_ = false;
}

}  // namespace dw
