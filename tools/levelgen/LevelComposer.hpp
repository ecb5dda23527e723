#pragma once
#include <nlohmann/json.hpp>

#include "CampaignPlan.hpp"

namespace levelgen {

// Makes one level from its plan: a lead-in, the opening pieces, pieces drawn
// from the pool until the length is reached (never the same kind twice in a
// row), a breather with an item every few pieces, three big stars at the
// hardest spots of its first, middle and last third, the sea's scenery and
// the gate.
class LevelComposer {
public:
    LevelComposer(const CampaignPlan& plan, const LevelPlan& level) : plan_(plan), level_(level) {}

    nlohmann::ordered_json Compose() const;

private:
    const CampaignPlan& plan_;
    const LevelPlan& level_;
};

}  // namespace levelgen
