#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/physics/ContactEvent.hpp"

namespace dw {

class ColliderTable;
class LayerMatrix;
struct ColliderProxy;

// Our own overlap pass for trigger contacts. Box2D 2.4 makes no contact
// between two bodies that are not dynamic, so a kinematic or moved static
// trigger would never see another; this pass covers every pair with a
// trigger on at least one side and a Rigidbody2D on at least one side.
//
// Like Box2D's broad phase it keeps a pair while the two pair boxes (the
// shapes' boxes grown a little) overlap, looks for new pairs in the grid
// only around slots whose pair box was re-made, and tests the exact shapes
// of every kept pair each step.
class TriggerPairs {
public:
    TriggerPairs();

    // Finds the pairs of this step and appends their enter, stay and exit
    // events; pairs with a released slot are dropped without an event. A
    // pair that no behaviour on either side hears is neither kept nor
    // tested (most hazards touch only other hazards, which nobody hears):
    // when one side begins to hear (its slot `rejoined` and moved), its
    // pairs are found again, and one that touches then counts as touching
    // since before, so the new listener hears it stay.
    void Update(ColliderTable& colliders, const LayerMatrix& layers, std::vector<ContactEvent>& events);

    // Whether the two colliders can form a trigger pair at all.
    static bool Relevant(const ColliderProxy& a, const ColliderProxy& b, const LayerMatrix& layers);

private:
    struct Pair {
        std::uint64_t key;  // lower slot in the high half
        bool touching;
    };

    void FindCandidates(ColliderTable& colliders, const LayerMatrix& layers);
    void Process(std::uint64_t key, bool touching, bool found, const ColliderTable& colliders,
                 const LayerMatrix& layers, std::vector<ContactEvent>& events);
    // Whether anyone hears the trigger calls of a pair of these two.
    static bool Heard(const ColliderProxy& a, const ColliderProxy& b);

    std::vector<Pair> pairs_;  // sorted by key
    std::vector<Pair> next_;
    std::vector<std::uint64_t> candidates_;
};

}  // namespace dw
