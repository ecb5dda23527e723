#pragma once
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

class Text;

// The endless panel's table of the ten longest runs: each row's distance, coins, sea and date, longest
// first; rows past the runs kept are hidden, and with none the empty line shows instead. Beside it, today's
// daily challenge.
class EndlessRecords : public Behaviour {
public:
    std::vector<Ref<GameObject>> rows;  // top to bottom
    std::vector<Ref<Text>> distances;   // one per row, likewise for the lists below
    std::vector<Ref<Text>> coins;
    std::vector<Ref<Text>> seas;
    std::vector<Ref<Text>> dates;
    Ref<GameObject> empty;              // shown while no run is kept
    Ref<Text> daily;                    // today's daily challenge: its day, best and the streak

    static void Reflect(TypeBuilder<EndlessRecords>& t);

    void OnEnable() override;

private:
    void ShowDaily();
};

}  // namespace dw
