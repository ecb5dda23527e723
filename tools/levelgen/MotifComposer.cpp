/*
 * Walks the pieces of one motif and strews each along the floor as mirrored, tinted sprites,
 * gathered under a single root object. The floor's end comes from the caller, who can read it off
 * a composed level with FloorEnd. Random draws happen in a fixed order, so equal input gives equal
 * output.
 */
#include "MotifComposer.hpp"

#include <algorithm>
#include <cmath>

#include "LevelBuilder.hpp"
#include "Rng.hpp"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

constexpr double kFirstWithin = 8;  // units from the start: the first of each piece is in view as the level opens

double Round(double v) { return std::round(v * 1000) / 1000; }

double Height(const SceneryKind& kind) {
    if (kind.place == "floor") return kFloorTop + kind.lift;
    if (kind.place == "ceiling") return kScreenTop - kind.lift;
    return kind.lift;
}

}  // namespace

Json MotifComposer::Compose(double floorEnd) const {
    // Seas are numbered from 1 in the plan; a 0 would wrap to a huge index and make at() throw.
    const Sea& sea = plan_.seas.at(static_cast<std::size_t>(level_.sea - 1));
    Rng rng(level_.seed * 104729u + 3u);
    Json children = Json::array();
    bool flip = false;
    for (const SceneryKind& kind : plan_.motifs.at(level_.motif)) {
        // With every = 10 the first lands in -2..5; with every = 30 the cap holds it to -2..8.
        const double first = rng.Range(-2, std::min(kind.every / 2, kFirstWithin));
        // Steps vary by 15% either way, 8.5 to 11.5 units for every = 10. The spacing must be
        // above 0, or x would never reach floorEnd.
        for (double x = first; x < floorEnd; x += kind.every * rng.Range(0.85, 1.15)) {
            // Every other one mirrored, so a row of the same piece does not read as a pattern.
            Json look = {{"type", "SpriteRenderer"}, {"color", sea.motifTint}, {"flipX", flip}};
            // The number counts on across all kinds, so no two children share a name.
            children.push_back({{"template", kind.templateName},
                                {"name", kind.templateName + " " + std::to_string(children.size() + 1)},
                                {"position", Json::array({Round(x), Round(Height(kind))})},
                                {"override", Json::array({look})}});
            flip = !flip;
        }
    }
    Json root = {{"name", "Motif " + level_.motif}, {"children", children}};
    return {{"objects", Json::array({root})}};
}

// A Seabed centred at 50 and 120 wide ends at 110. The first match counts, and its first component
// must hold the size.
double MotifComposer::FloorEnd(const Json& level) {
    for (const Json& child : level["objects"][0]["children"]) {
        if (child.value("name", "") != "Seabed") continue;
        return child["position"][0].get<double>() + child["components"][0]["size"][0].get<double>() / 2;
    }
    return 0;
}

}  // namespace levelgen
