#include "LevelComposer.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "LevelBuilder.hpp"
#include "MotifComposer.hpp"
#include "Pieces.hpp"
#include "Rng.hpp"

namespace levelgen {
namespace {

constexpr double kLeadIn = 10;          // open water before the first piece
constexpr double kGateRoom = 8;         // open water before the gate
constexpr double kIntroRoom = 5;        // extra open water around a first meeting
constexpr double kOverlayFrom = 0.3;    // difficulty from which rock carries hazards in its open water
constexpr double kBareRestsFrom = 0.8;  // difficulty from which every other rest has no item
constexpr double kArena = 90;           // units from a boss's command trigger to the level's planned end
constexpr double kBossAhead = 18;       // units from the command trigger to where the boss waits
constexpr double kGateAhead = 80;       // units from the command trigger to the gate (the boss carries it while it lives)
constexpr double kFightFloor = 420;     // units of floor past the command trigger: the fight scrolls on until the boss is down
constexpr double kFirstWave = 24;       // units from the command trigger to the first wave of lane rockets
constexpr double kWaveSpacing = 46;     // units between two waves
constexpr double kDenseFrom = 0.35;     // difficulty from which a level holds enough harm anywhere to sink a still hull
constexpr double kStillLine = 0;        // the height the submarine starts at and keeps while the player lets go
constexpr int kHitsToSink = 6;          // spines that sink the first hull (100 health, 30 a hit), with a health item on the way
constexpr double kBlinkRun = 8;         // units scrolled while a hit hull blinks and takes no more harm
constexpr double kSpinesRadius = 0.36;
constexpr double kSpinesFromCoins = 1.5;
constexpr double kSpinesFromRock = 2;   // units along the way: room to go round them
constexpr double kSpinesFromStars = 6;  // units along the way: the run-up to a star stays free to steer

double Lerp(double a, double b, double t) { return a + (b - a) * std::clamp(t, 0.0, 1.0); }

// Pieces between two breathers with an item: the rests come further apart as the game goes on.
int PiecesPerBreather(double d) { return d < 0.4 ? 3 : d < 0.55 ? 4 : d < 0.7 ? 5 : d < 0.85 ? 6 : 7; }

Piece PieceOf(const std::string& kind, int level) {
    auto it = Pieces().find(kind);
    if (it == Pieces().end()) throw std::runtime_error("level " + std::to_string(level) + ": no piece \"" + kind + "\"");
    return it->second;
}

// Open water with an item: health first, after a stretch that hurts, then a shield, health again, god
// mode or the small size; deep in the game every other rest has coins only. count is 1 for the first.
double Breather(LevelBuilder& level, double x, int count, double d, Rng& rng) {
    static const char* const kItems[] = {"health_item", "shield_item", "health_item", "godmode_item", "size_item"};
    double y = rng.Range(-1.5, 1.5);
    level.CoinLine(x + 1, x + 3, y);
    if (d < kBareRestsFrom || count % 2 == 1) level.Place(kItems[(count - 1) % 5], x + 5, y);
    level.KeepClear(x, x + 7);
    return x + 7;
}

// Later on rock comes with creatures and spines in its open water: the level's own kinds, off the
// coins' line, more of them and more often as the game goes on.
void Overlay(LevelBuilder& level, double from, double to, double d, const std::vector<std::string>& pool, Rng& rng) {
    if (d < kOverlayFrom || !rng.Chance(Lerp(0.3, 0.8, (d - kOverlayFrom) / (1 - kOverlayFrom)))) return;
    const double step = Lerp(6, 3.5, d);
    for (double x = from + rng.Range(1.5, step); x < to - 1.5; x += step * rng.Range(0.8, 1.2)) Filler(level, x, d, pool, rng);
}

bool IsRock(const std::string& kind) { return kind == "walls" || kind == "slope" || kind == "ledge" || kind == "current"; }

// No stretch of open water stays empty for long, less long as the game goes on: fillers go
// into every gap between what stands that is longer than the level allows.
void Fill(LevelBuilder& level, double from, double to, double d, const std::vector<std::string>& pool, Rng& rng) {
    const double longest = Lerp(14, 4, d);
    for (const auto& [x0, x1] : level.Gaps(from, to, longest)) {
        const int n = static_cast<int>(std::ceil((x1 - x0) / longest)) - 1;
        for (int i = 1; i <= n; ++i) Filler(level, x0 + (x1 - x0) * i / (n + 1), d, pool, rng);
    }
}

// Whether the plan keeps big stars away from x.
bool Off(const LevelPlan& plan, double x) {
    return std::any_of(plan.starsOff.begin(), plan.starsOff.end(), [x](double off) { return std::fabs(x - off) < 3; });
}

// The spot with the highest skill up to the plan's reach between from and to that is still free and
// not kept off; failing that, the one asking least.
const StarSpot* Hardest(const LevelBuilder& level, const LevelPlan& plan, double from, double to,
                        const std::vector<const StarSpot*>& taken) {
    const StarSpot *best = nullptr, *easiest = nullptr;
    const double reach = plan.starReach;
    for (const StarSpot& s : level.starSpots()) {
        if (s.x < from || s.x >= to || std::find(taken.begin(), taken.end(), &s) != taken.end()) continue;
        if (!level.Free(s.x, s.y, 0.4) || Off(plan, s.x)) continue;
        if (!easiest || s.skill < easiest->skill) easiest = &s;
        if (s.skill <= reach && (!best || s.skill > best->skill)) best = &s;
    }
    return best ? best : easiest;
}

// A star at the hardest spot of each third that the level's reach allows; a level whose star lay off
// every line the bot found through it reaches less far, or keeps stars away from where that one lay.
void PlaceStars(LevelBuilder& level, const LevelPlan& plan, double end) {
    std::vector<const StarSpot*> taken;
    double third = (end - kLeadIn) / 3;
    for (int i = 0; i < 3; ++i) {
        const StarSpot* s = Hardest(level, plan, kLeadIn + third * i, kLeadIn + third * (i + 1), taken);
        if (!s) s = Hardest(level, plan, kLeadIn, end, taken);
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

bool OpenForSpines(const LevelBuilder& level, double x) {
    return !level.Kept(x) && level.RockApart(x) >= kSpinesFromRock && level.StarApart(x) >= kSpinesFromStars &&
           level.Free(x, kStillLine, kSpinesRadius + 1) && level.PathDistance(x, kStillLine) >= kSpinesFromCoins;
}

// A player who lets go rides the scroll at the starting height until rock pushes the hull off it.
// Unless that rock is a column (no hull rides past one), spines go on the line before it, spread
// along the way off the coins' line, enough to sink the hull: no level is won without steering.
// Later levels are dense enough without. No random draws, so a level that needs none comes out as
// before.
void BlockStillLine(LevelBuilder& level, double from, double to, double d) {
    if (d >= kDenseFrom || level.WallAcross(kStillLine, from, to)) return;
    // Rock that pushes it off early (a ledge near the start) leaves too little room: then the spines
    // spread over the whole way.
    const double pushedAt = level.RockAcross(kStillLine, from, to);
    if (pushedAt - from >= kHitsToSink * kBlinkRun) to = pushedAt;
    for (int i = 0; i < kHitsToSink; ++i) {
        const double aim = from + (to - from) * (i + 0.5) / kHitsToSink;
        for (double off = 0; off < (to - from) / kHitsToSink / 2; off += 0.25) {
            const double x = OpenForSpines(level, aim + off) ? aim + off : aim - off;
            if (!OpenForSpines(level, x)) continue;
            level.Place("urchin", x, kStillLine, kSpinesRadius);
            break;
        }
    }
}

LevelBuilder::Json Trigger(const std::string& name, double x, LevelBuilder::Json behaviour) {
    return {{"name", name},
            {"layer", "Trigger"},
            {"position", LevelBuilder::Json::array({std::round(x * 1000) / 1000, 0})},
            {"components", LevelBuilder::Json::array({{{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", {1, 12}}},
                                                      std::move(behaviour)})}};
}

// The fight: the command trigger wakes the boss waiting ahead, which carries
// the gate while it lives; lane rockets come in waves and health items float
// along the way, for as long as the fight may scroll on.
double BossArena(LevelBuilder& level, double x, const BossPlan& boss) {
    level.CoinLine(x - 6, x - 2, 0);
    level.Add(Trigger("Boss Command", x, {{"type", "SubmarineCommand"}, {"Target", level.RootName() + "/Boss"}}));
    LevelBuilder::Json submarine = {{"type", "Submarine"}, {"finishGame", true}};
    for (const auto& [key, value] : boss.submarine.items()) submarine[key] = value;
    level.Add({{"template", boss.templateName},
               {"name", "Boss"},
               {"position", LevelBuilder::Json::array({x + kBossAhead, 0})},
               {"override", LevelBuilder::Json::array({submarine})}});
    for (std::size_t i = 0; i < boss.waves.size(); ++i) {
        LevelBuilder::Json lanes = LevelBuilder::Json::array();
        for (const std::string& lane : boss.waves[i]) lanes.push_back({{"attackPOS", lane}});
        level.Add(Trigger("Lane Rockets " + std::to_string(i + 1), x + kFirstWave + kWaveSpacing * static_cast<double>(i),
                          {{"type", "LaneRocketWave"},
                           {"rocket", {{"template", "rocket_lane"}}},
                           {"lanes", lanes},
                           {"warningTime", 0.8},
                           {"interval", boss.waveInterval},
                           {"acc", 1}}));
    }
    for (double at = x + boss.healthEvery; at < x + kFightFloor - 40; at += boss.healthEvery) level.Place("health_item", at, 0);
    return x + kGateAhead;
}

}  // namespace

nlohmann::ordered_json LevelComposer::Compose() const {
    const Sea& sea = plan_.seas.at(static_cast<std::size_t>(level_.sea - 1));
    LevelBuilder level(sea, level_.number);
    level.Motif(MotifComposer::TemplateName(level_.number));
    Rng rng(level_.seed * 7919u + 17u);
    // The way in: a line of coins that leads to where the first piece wants the submarine.
    // Drawn one by one: as two arguments of one call their order is the compiler's (GCC drew the rise
    // first, and the committed levels keep that order).
    const double rise = rng.Range(-1.5, 1.5);
    const double y0 = rng.Range(-1, 1);
    level.CoinArc(2, 8, y0, rise);
    double x = kLeadIn;
    int laid = 0;
    const int perBreather = PiecesPerBreather(level_.difficulty);
    auto lay = [&](const std::string& kind, PieceSettings settings) {
        const double from = x;
        if (settings.intro) x += kIntroRoom;
        x = PieceOf(kind, level_.number)(level, x, settings, rng);
        if (settings.intro) x += kIntroRoom;
        // A first meeting keeps its room (a reward box keeps the lane its dash runs through).
        if (settings.intro) level.KeepClear(from, x);
        if (!settings.intro && IsRock(kind)) Overlay(level, from, x, settings.difficulty, level_.pool, rng);
        if (++laid % perBreather == 0) x = Breather(level, x, laid / perBreather, level_.difficulty, rng);
    };
    for (const PieceDef& p : level_.opening) {
        lay(p.kind, {p.difficulty >= 0 ? p.difficulty : level_.difficulty, p.intro});
    }
    std::string last = level_.opening.empty() ? std::string() : level_.opening.back().kind;
    bool boxed = false;
    const double runTo = level_.boss ? level_.length - kArena : level_.length - kGateRoom;
    while (x < runTo && !level_.pool.empty()) {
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
    Fill(level, kLeadIn, x, level_.difficulty, level_.pool, rng);
    if (level_.boss) {
        // The stars lie on the way to the fight: none in the arena.
        PlaceStars(level, level_, x);
        BlockStillLine(level, kLeadIn, x, level_.difficulty);
        double command = x + kGateRoom;
        double gateX = BossArena(level, command, *level_.boss);
        PlaceScenery(level, sea, command + kFightFloor, rng);
        return level.Build(gateX, command + kFightFloor);
    }
    double gateX = std::max(x + kGateRoom, level_.length);
    PlaceStars(level, level_, gateX - kGateRoom);
    BlockStillLine(level, kLeadIn, x, level_.difficulty);
    PlaceScenery(level, sea, gateX + 10, rng);
    return level.Build(gateX, gateX + 24);
}

}  // namespace levelgen
