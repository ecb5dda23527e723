/*
 * Keeps the list of trigger pairs whose fat boxes overlap and turns changes in their exact overlap
 * into enter, stay and exit events. Update first gathers candidates around the moved slots, then
 * merges them with the pairs of the last pass; Process decides for each pair whether it is carried
 * over and what it reports. Both lists must be sorted by key and free of duplicates for the merge
 * to work.
 */
#include "engine/physics/TriggerPairs.hpp"

#include <algorithm>

#include "engine/core/Behaviour.hpp"
#include "engine/physics/ColliderTable.hpp"
#include "engine/physics/LayerMatrix.hpp"

namespace dw {
namespace {

// The smaller slot goes in the high half, so (7, 3) and (3, 7) give the same key, and sorting
// orders pairs by lower slot first.
std::uint64_t KeyOf(int a, int b) {
    auto lo = static_cast<std::uint64_t>(std::min(a, b));
    auto hi = static_cast<std::uint64_t>(std::max(a, b));
    return (lo << 32) | hi;
}

int LowOf(std::uint64_t key) { return static_cast<int>(key >> 32); }
int HighOf(std::uint64_t key) { return static_cast<int>(key & 0xFFFFFFFFu); }

constexpr std::size_t kPrefetchAhead = 8;  // pairs

// Both slots' first two cache lines: all that most pairs need.
void PrefetchPair(const ColliderTable& colliders, std::uint64_t key) {
    for (int slot : {LowOf(key), HighOf(key)}) {
        const char* p = reinterpret_cast<const char*>(&colliders[slot]);
        __builtin_prefetch(p);
        __builtin_prefetch(p + 64);
    }
}


}  // namespace

TriggerPairs::TriggerPairs() {
    pairs_.reserve(256);
    next_.reserve(256);
    candidates_.reserve(256);
}

bool TriggerPairs::Heard(const ColliderProxy& a, const ColliderProxy& b) { return (a.heard | b.heard) & kTriggerCalls; }

// A pair needs a trigger, at least one body, and two different bodies, so colliders of one body
// never trigger each other.
bool TriggerPairs::Relevant(const ColliderProxy& a, const ColliderProxy& b, const LayerMatrix& layers) {
    return (a.trigger() || b.trigger()) && (a.body >= 0 || b.body >= 0) && a.body != b.body &&
           layers.Collide(a.layer, b.layer);
}

void TriggerPairs::FindCandidates(ColliderTable& colliders, const LayerMatrix& layers) {
    candidates_.clear();
    for (int slot : colliders.moved()) {
        if (!colliders.Live(slot)) continue;
        const ColliderProxy& p = colliders[slot];
        colliders.grid().ForEachNear(p.cells, [&](int other) {
            const ColliderProxy& o = colliders[other];
            if (other != slot && Heard(p, o) && b2TestOverlap(p.fat, o.fat) && Relevant(p, o, layers))
                candidates_.push_back(KeyOf(slot, other));
        });
    }
    colliders.moved().clear();
    // A pair turns up repeatedly when its slots share several cells or have both moved; sorting
    // and removing duplicates leaves it once.
    std::sort(candidates_.begin(), candidates_.end());
    candidates_.erase(std::unique(candidates_.begin(), candidates_.end()), candidates_.end());
}

void TriggerPairs::Update(ColliderTable& colliders, const LayerMatrix& layers, std::vector<ContactEvent>& events) {
    FindCandidates(colliders, layers);
    next_.clear();
    // Both lists are sorted: one merge keeps old pairs and adds new ones.
    std::size_t i = 0, j = 0;
    while (i < pairs_.size() || j < candidates_.size()) {
        if (i + kPrefetchAhead < pairs_.size()) PrefetchPair(colliders, pairs_[i + kPrefetchAhead].key);
        if (j == candidates_.size() || (i < pairs_.size() && pairs_[i].key < candidates_[j])) {
            Process(pairs_[i].key, pairs_[i].touching, false, colliders, layers, events);
            ++i;
        } else if (i == pairs_.size() || candidates_[j] < pairs_[i].key) {
            Process(candidates_[j], false, true, colliders, layers, events);
            ++j;
        } else {
            // Found again while already known: it is processed once as the old pair, so its
            // touching state survives and it reports a stay, not a second enter.
            Process(pairs_[i].key, pairs_[i].touching, false, colliders, layers, events);
            ++i;
            ++j;
        }
    }
    // Process appended in key order, so the new list is already sorted for the next pass.
    pairs_.swap(next_);
}

void TriggerPairs::Process(std::uint64_t key, bool touching, bool found, const ColliderTable& colliders,
                           const LayerMatrix& layers, std::vector<ContactEvent>& events) {
    const int a = LowOf(key), b = HighOf(key);
    const ColliderProxy& pa = colliders[a];
    const ColliderProxy& pb = colliders[b];
    // A pair with a dead slot is dropped here without an exit event.
    if (!pa.alive() || !pb.alive()) return;
    // A pair that nobody hears any more goes without a word.
    const bool heard = Heard(pa, pb);
    // Fat boxes decide whether the pair is remembered, the exact shapes whether it touches. A kept
    // pair can therefore separate and touch again without being found anew.
    bool keep = heard && Relevant(pa, pb, layers) && b2TestOverlap(pa.fat, pb.fat);
    bool now = keep && pa.shape.Overlaps(pb.shape);
    if (keep) next_.push_back({key, now});
    // For a newly found pair with a rejoined side, an overlap counts as already touching, so it
    // reports a stay instead of an enter.
    if (found && (pa.rejoined || pb.rejoined)) touching = now;
    if ((!now && !touching) || !heard) return;
    if (now) events.push_back({touching ? ContactKind::TriggerStay : ContactKind::TriggerEnter, a, b});
    else events.push_back({ContactKind::TriggerExit, a, b});
}

}  // namespace dw
