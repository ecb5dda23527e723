#include "LevelComposer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "LevelBuilder.hpp"
#include "Pieces.hpp"
#include "Rng.hpp"

namespace levelgen {
namespace {

constexpr double kLeadIn = 10;          // open water before the first piece
constexpr double kGateRoom = 8;         // open water before the gate
constexpr int kPiecesPerBreather = 3;   // pieces between two breathers with an item
constexpr double kIntroRoom = 5;        // extra open water around a first meeting

Piece PieceOf(const std::string& kind, int level) {
    auto it = Pieces().find(kind);
    if (it == Pieces().end()) throw std::runtime_error("level " + std::to_string(level) + ": no piece \"" + kind + "\"");
    return it->second;
}

// Open water with an item: health after a stretch that hurts, now and then a shield, god mode or the small size.
double Breather(LevelBuilder& level, double x, int count, Rng& rng) {
    static const char* const kItems[] = {"health_item", "shield_item", "health_item", "godmode_item", "size_item"};
    double y = rng.Range(-1.5, 1.5);
    level.CoinLine(x + 1, x + 3, y);
    level.Place(kItems[count % 5], x + 5, y);
    return x + 8;
}

// The spot with the highest skill between from and to that is still free.
const StarSpot* Hardest(const LevelBuilder& level, double from, double to, const std::vector<const StarSpot*>& taken) {
    const StarSpot* best = nullptr;
    for (const StarSpot& s : level.starSpots()) {
        if (s.x < from || s.x >= to || std::find(taken.begin(), taken.end(), &s) != taken.end()) continue;
        if (!level.Free(s.x, s.y, 0.4)) continue;
        if (!best || s.skill > best->skill) best = &s;
    }
    return best;
}

void PlaceStars(LevelBuilder& level, double end) {
    std::vector<const StarSpot*> taken;
    double third = (end - kLeadIn) / 3;
    for (int i = 0; i < 3; ++i) {
        const StarSpot* s = Hardest(level, kLeadIn + third * i, kLeadIn + third * (i + 1), taken);
        if (!s) s = Hardest(level, kLeadIn, end, taken);
        if (!s) throw std::runtime_error("no free spot for a big star");
        taken.push_back(s);
    }
    for (const StarSpot* s : taken) level.Star(s->x, s->y);
}

void PlaceScenery(LevelBuilder& level, const Sea& sea, double end, Rng& rng) {
    for (const SceneryKind& kind : sea.scenery) {
        for (double x = rng.Range(0, kind.every); x < end; x += kind.every * rng.Range(0.6, 1.4)) {
            if (kind.place == "water") {
                level.Scenery(kind.templateName, x, rng.Range(-2.5, 3.5));
            } else if (!level.RockNear(x, 1.2)) {
                level.Scenery(kind.templateName, x, kind.place == "ceiling" ? kScreenTop : kFloorTop);
            }
        }
    }
}

}  // namespace

nlohmann::ordered_json LevelComposer::Compose() const {
    const Sea& sea = plan_.seas.at(static_cast<std::size_t>(level_.sea - 1));
    LevelBuilder level(sea, level_.number);
    Rng rng(level_.seed * 7919u + 17u);
    level.CoinLine(3, 7, 0);
    double x = kLeadIn;
    int laid = 0;
    auto lay = [&](const std::string& kind, PieceSettings settings) {
        if (settings.intro) x += kIntroRoom;
        x = PieceOf(kind, level_.number)(level, x, settings, rng);
        if (settings.intro) x += kIntroRoom;
        if (++laid % kPiecesPerBreather == 0) x = Breather(level, x, laid / kPiecesPerBreather, rng);
    };
    for (const PieceSpec& p : level_.opening) {
        lay(p.kind, {p.difficulty >= 0 ? p.difficulty : level_.difficulty, p.intro});
    }
    std::string last = level_.opening.empty() ? std::string() : level_.opening.back().kind;
    bool boxed = false;
    while (x < level_.length - kGateRoom && !level_.pool.empty()) {
        std::string kind = level_.pool[static_cast<std::size_t>(rng.Int(0, static_cast<int>(level_.pool.size())))];
        if (kind == last && level_.pool.size() > 1) continue;
        // One reward box per level, about halfway.
        if (!boxed && x > level_.length / 2) {
            kind = "box";
            boxed = true;
        }
        lay(kind, {level_.difficulty, false});
        last = kind;
    }
    double gateX = std::max(x + kGateRoom, level_.length);
    PlaceStars(level, gateX - kGateRoom);
    PlaceScenery(level, sea, gateX + 10, rng);
    return level.Build(gateX);
}

}  // namespace levelgen
