#pragma once
#include <nlohmann/json.hpp>
#include <string>

#include "CampaignPlan.hpp"

namespace levelgen {

// Makes the template of one level's landmarks (motif_level_N): the pieces
// of the motif its plan names, along the whole of its floor in its sea's
// tint, behind everything that plays. It draws from a source of its own, so
// a level's play is the same with any motif.
class MotifComposer {
public:
    MotifComposer(const CampaignPlan& plan, const LevelPlan& level) : plan_(plan), level_(level) {}

    nlohmann::ordered_json Compose(double floorEnd) const;

    // The template a level copies its landmarks from.
    static std::string TemplateName(int level) { return "motif_level_" + std::to_string(level); }
    // Where a composed level's floor ends.
    static double FloorEnd(const nlohmann::ordered_json& level);

private:
    const CampaignPlan& plan_;
    const LevelPlan& level_;
};

}  // namespace levelgen
