#include "Pieces.hpp"

#include <algorithm>
#include <cmath>
#include <vector>

namespace levelgen {
namespace {

constexpr double kPass = kHullHeight / 2 + 0.4;  // centre of a passing hull from the rock it passes
constexpr double kUrchinRadius = 0.36;
constexpr double kMineRadius = 0.36;
constexpr double kFillerRoom = 2.0;               // units of open water a filler keeps from rock on either side
// Where pickups sit at the floor and the top (below the display); low enough to want a dive, high enough that
// a hull there keeps its lanes clear of the floor (lower, the bot found no way to a star on the bottom).
constexpr double kLow = -3.65, kHigh = 3.9;

double Lerp(double a, double b, double t) { return a + (b - a) * t; }

// Units of height the submarine can cover per unit forward: more as the game goes on.
double Steepness(double d) { return Lerp(0.35, 0.7, d); }

double Open(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double y = rng.Range(-2.5, 2.5);
    double rise = rng.Range(-1.5, 1.5);
    if (y + rise > 3.5 || y + rise < -3.2) rise = -rise;
    // Late in the game open water is seldom empty: a lone urchin or mine off the coins' line.
    int strays = s.difficulty >= 0.7 ? 2 : s.difficulty >= 0.45 ? 1 : 0;
    for (int i = 0; i < strays; ++i) {
        double at = x + 2.5 + 4 * i;
        double away = y > 0 ? rng.Range(-3.6, -1.8) : rng.Range(1.8, 3.8);
        level.Place(rng.Chance(0.5) ? "urchin" : "mine", at, away, kUrchinRadius);
    }
    level.CoinArc(x + 1, x + 8, y, rise);
    level.OfferStar(x + 5, y > 0 ? kLow : kHigh, 0.3 + 0.2 * s.difficulty);
    return x + 9;
}

double Walls(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 2 : 2 + rng.Int(0, 2 + static_cast<int>(std::round(2 * d)));
    bool floor = rng.Chance(0.5);
    double at = x + 3;
    double lastPass = 0;  // the height it last had to pass at
    bool first = true;
    std::vector<Point> trail;
    for (int i = 0; i < count; ++i) {
        double spacing = Lerp(11, 7.5, d) + rng.Range(-0.5, 0.5);
        double room = spacing - kColumnWidth - kHullLength;
        double reach = Steepness(d) * room;
        // Later on an urchin crowns some columns: the rock stops lower, the spines take its place.
        bool crowned = !s.intro && d > 0.35 && rng.Chance(Lerp(0.2, 0.6, d));
        double crown = crowned ? 0.7 : 0;
        if (floor) {
            double top = rng.Range(Lerp(-2.0, -0.5, d), Lerp(-0.5, 1.5, d));
            if (!first) top = std::min(top, lastPass + reach - kPass);
            level.FloorColumn(at, top - crown);
            if (crowned) level.Place("urchin", at, top - 0.35, kUrchinRadius);
            lastPass = top + kPass;
            trail.push_back({at, std::min(top + 1.0, kHigh)});
            level.OfferStar(at + kColumnWidth / 2 + 1.4, std::max(top - crown - 0.6, kLow), 0.55 + 0.3 * d);
        } else {
            double bottom = rng.Range(Lerp(0.5, -1.5, d), Lerp(2.0, 0.5, d));
            if (!first) bottom = std::max(bottom, lastPass - reach + kPass);
            level.CeilingColumn(at, bottom + crown);
            if (crowned) level.Place("urchin", at, bottom + 0.35, kUrchinRadius);
            lastPass = bottom - kPass;
            trail.push_back({at, std::max(bottom - 1.0, kLow)});
            level.OfferStar(at + kColumnWidth / 2 + 1.4, std::min(bottom + crown + 0.6, kHigh), 0.55 + 0.3 * d);
        }
        first = false;
        floor = !floor;
        at += spacing;
    }
    trail.insert(trail.begin(), {trail.front().x - 2, trail.front().y});
    trail.push_back({trail.back().x + 2, trail.back().y});
    level.CoinTrail(trail);
    return at - 3;
}

double Narrows(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int pairs = s.intro ? 2 : 2 + rng.Int(0, 1 + static_cast<int>(std::round(2 * d)));
    double gap = Lerp(3.4, 2.3, d);
    double step = 4.5;
    double centre = rng.Range(-1.5, 1.5);
    double at = x + 3;
    std::vector<Point> trail;
    for (int i = 0; i < pairs; ++i) {
        if (i > 0) {
            double shift = rng.Range(-1, 1) * Steepness(d) * (step - kColumnWidth - kHullLength);
            centre = std::clamp(centre + shift, kFloorTop + gap / 2 + 0.6, kScreenTop - gap / 2 - 0.6);
        }
        level.FloorColumn(at, centre - gap / 2);
        level.CeilingColumn(at, centre + gap / 2);
        trail.push_back({at, centre});
        at += step;
    }
    level.CoinTrail(trail, 1.5);
    level.OfferStar(at - step / 2, centre + (centre > 0 ? -1.6 : 1.6), 0.5 + 0.3 * d);
    return at;
}

double Slope(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    double height = rng.Range(Lerp(1.5, 2.5, d), Lerp(2.5, 4.0, d));
    double up = rng.Range(25, 40), down = rng.Range(25, 45);
    double start = x + 1;
    // Later on some hang from above: an overhang to duck under.
    bool overhang = !s.intro && d > 0.2 && rng.Chance(0.4);
    double end = level.Hill(start, height, up, down, overhang);
    if (overhang) {
        level.CoinArc(start, end, kScreenTop - 1.0, -height - 0.2);
        level.OfferStar(end + 0.8, kHigh, 0.5 + 0.3 * d);
    } else {
        level.CoinArc(start, end, kFloorTop + 1.0, height + 0.2);
        level.OfferStar(end + 0.8, kLow, 0.5 + 0.3 * d);
    }
    return end + 3;
}

double Ledge(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double y = rng.Range(-2.2, 1.0);
    level.Ledge(x + 4, y);
    level.CoinLine(x + 3, x + 5, y + 0.8);
    if (s.difficulty > 0.3 && !s.intro) level.Place("urchin", x + 4, kFloorTop + 0.4, kUrchinRadius);
    level.OfferStar(x + 4.5, y - 1.1, 0.4 + 0.3 * s.difficulty);
    return x + 8;
}

double Current(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double push = Lerp(1.5, 2.6, s.difficulty);
    int kind = s.intro ? 0 : rng.Int(0, 3);
    if (kind == 2) {
        // A stream along the way: faster, and everything comes sooner.
        double y = rng.Range(-2, 2);
        level.Current(x + 5, y, 0, 8, 2.4, push);
        level.CoinLine(x + 2, x + 8, y, 1.2);
        level.OfferStar(x + 9, y > 0 ? y - 2.2 : y + 2.2, 0.5);
        return x + 11;
    }
    bool rising = kind == 0;
    double degrees = rising ? 90 : -90;
    level.Current(x + 3, 0.25, degrees, 9.5, 3, push);
    for (int i = 0; i < 5; ++i) level.Coin(x + 1.6 + 0.7 * i, (rising ? -3 + 1.2 * i : 3 - 1.2 * i));
    level.OfferStar(x + 4.2, rising ? kHigh : kLow, 0.5 + 0.2 * s.difficulty);
    return x + 8;
}

double Urchins(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 1 : 1 + rng.Int(1, 2 + static_cast<int>(std::round(3 * d)));
    double at = x + 3;
    for (int i = 0; i < count; ++i) {
        int kind = s.intro ? 0 : rng.Int(0, 3);
        if (kind == 0) {
            // A floating pair with a way between.
            double gap = Lerp(2.8, 2.0, d);
            double centre = rng.Range(-2.2, 2.2);
            level.Place("urchin", at, centre - gap / 2, kUrchinRadius);
            level.Place("urchin", at, centre + gap / 2, kUrchinRadius);
            level.CoinLine(at - 1, at + 1, centre);
            level.OfferStar(at + 2.2, centre + (centre > 0 ? -1.8 : 1.8), 0.4 + 0.3 * d);
        } else if (kind == 1) {
            // A cluster on the floor and one hanging from the top.
            level.Place("urchin", at, kFloorTop + 0.4, kUrchinRadius);
            level.Place("urchin", at + 0.7, kFloorTop + 0.4, kUrchinRadius);
            level.Place("urchin", at + 2.5, kScreenTop - 0.4, kUrchinRadius);
            level.CoinLine(at - 1, at + 3, 0);
            // Clear of the floor pair by a hull's length: a star between their spines lay on no line.
            level.OfferStar(at + 2.3, kLow + 0.4, 0.7);
        } else {
            // A lone one in the middle of the water.
            double y = rng.Range(-1.5, 1.5);
            level.Place("urchin", at, y, kUrchinRadius);
            level.CoinArc(at - 1.5, at + 1.5, y + (y > 0 ? -1.4 : 1.4), y > 0 ? -0.6 : 0.6);
            level.OfferStar(at + 1.4, y, 0.55 + 0.3 * d);
        }
        at += Lerp(6, 4.5, d);
    }
    return at;
}

double Mines(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    double at = x + 4;
    if (s.intro || rng.Chance(0.55)) {
        // A wall with a gap; a full wall later on, shot open by a rocket.
        bool full = !s.intro && d > 0.45 && rng.Chance(0.5);
        double gapY = rng.Range(-2.5, 2.5);
        for (double y = kFloorTop + 0.6; y < kScreenTop - 0.3; y += 1.2) {
            if (!full && std::fabs(y - gapY) < 1.0) continue;
            level.Place("mine", at, y, kMineRadius);
        }
        level.CoinLine(at + 1.5, at + 3.5, gapY);
        level.OfferStar(at + 2.5, gapY > 0 ? gapY - 2.5 : gapY + 2.5, 0.5 + 0.3 * d);
        return at + 6;
    }
    int count = 3 + static_cast<int>(std::round(3 * d));
    for (int i = 0; i < count; ++i) level.Place("mine", at + 2.2 * i, rng.Range(-3.5, 3.8), kMineRadius);
    level.CoinLine(at, at + 2.2 * (count - 1), rng.Range(-1, 1), 1.1);
    level.OfferStar(at + 2.2 * count, rng.Chance(0.5) ? kHigh : kLow, 0.45 + 0.3 * d);
    return at + 2.2 * count + 2;
}

using Json = LevelBuilder::Json;

Json Override(const char* type, Json fields) {
    fields["type"] = type;
    return Json::array({fields});
}

double Lasers(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    double length = s.intro ? 20 : Lerp(22, 40, d);
    // The field rides with the camera between its start and end triggers; its bolts cross at -3.2, 0 and 3.2.
    std::string field = level.Place("laser_field", x + length / 2, 0, 0,
                                    Override("LaserController", {{"maxLightning", d > 0.5 ? 2 : 1}}));
    level.Place("laser_trigger", x + 1, 0, 0, Override("LaserControllerTrigger", {{"triggerType", "Start"}, {"LaserContrl", field}}));
    level.Place("laser_trigger", x + length, 0, 0, Override("LaserControllerTrigger", {{"triggerType", "End"}, {"LaserContrl", field}}));
    double safe = rng.Chance(0.5) ? 1.6 : -1.6;
    level.CoinLine(x + 3, x + length - 3, safe, 1.5);
    if (!s.intro && d > 0.35) {
        // Urchins on the floor and at the top make the outer lanes the risky ones.
        for (double at = x + 6; at < x + length - 4; at += 7) {
            level.Place("urchin", at, rng.Chance(0.5) ? kFloorTop + 0.4 : kScreenTop - 0.4, kUrchinRadius);
        }
    }
    level.OfferStar(x + length * 0.6, rng.Chance(0.5) ? 3.2 : 0, 0.65 + 0.2 * d);
    return x + length + 2;
}

double Jellies(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 2 : 2 + static_cast<int>(std::round(4 * d));
    double spacing = Lerp(5, 3.0, d);
    double bob = Lerp(1.0, 2.2, d);
    double at = x + 4;
    for (int i = 0; i < count; ++i) {
        double y = (i % 2 ? 1 : -1) * rng.Range(0.8, 2.2);
        level.Place("jellyfish", at, y, kUrchinRadius, Override("JellyFish", {{"maxLocalY", bob}, {"minLocalY", -bob}}));
        level.Avoid(at, y + bob, kUrchinRadius);
        level.Avoid(at, y - bob, kUrchinRadius);
        level.Coin(at + spacing / 2, -y);
        at += spacing;
    }
    level.OfferStar(at - spacing / 2, rng.Chance(0.5) ? kHigh : kLow, 0.5 + 0.3 * d);
    return at + 2;
}

double SeaMines(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 1 : 2 + static_cast<int>(std::round(3 * d));
    double spacing = Lerp(7, 4.5, d);
    double at = x + 5;
    bool low = rng.Chance(0.5);
    for (int i = 0; i < count; ++i) {
        // Anchored to the floor by its chain, or hanging from above.
        double y = low ? rng.Range(-2.6, -1.0) : rng.Range(1.0, 2.6);
        level.Place("sea_mine", at, y, 1.2, nullptr, low ? 0 : 180);
        level.CoinLine(at - 1, at + 1, low ? y + 2.2 : y - 2.2);
        level.OfferStar(at + spacing / 2, y, 0.6 + 0.3 * d);
        low = !low;
        at += spacing;
    }
    return at + 1;
}

double Movers(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 1 : 1 + static_cast<int>(std::round(3 * d));
    double at = x + 4;
    for (int i = 0; i < count; ++i) {
        double reach = Lerp(2.8, 4.4, d);
        bool fromFloor = rng.Chance(0.5);
        double y = fromFloor ? kFloorTop + 0.7 : kScreenTop - 0.7;
        Json path = Json::array({Json::array({0, 0}), Json::array({0, fromFloor ? reach : -reach})});
        level.Place("spike_mover", at, y, 0.4,
                    Override("MovingToPoints", {{"localWaypoints", path}, {"speed", Lerp(1.6, 3.2, d)}}));
        for (double k = 0; k <= reach; k += 0.8) level.Avoid(at, fromFloor ? y + k : y - k, 0.45);
        level.CoinLine(at - 1, at + 1, fromFloor ? y + reach + 0.9 : y - reach - 0.9);
        level.OfferStar(at, fromFloor ? y + reach * 0.5 : y - reach * 0.5, 0.6 + 0.3 * d);
        at += Lerp(6, 3.8, d);
    }
    return at + 1;
}

double Arms(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    double scale = Lerp(0.7, 1.0, d);
    double reach = 3.2 * scale;
    // Later a second arm follows on the other side, so the way weaves between the two.
    int count = !s.intro && d > 0.6 ? 2 : 1;
    double side = rng.Chance(0.5) ? 1 : -1;
    double at = x + 3 + reach;
    for (int i = 0; i < count; ++i) {
        // The hub sits off the middle, so one side stays open for those who do not time it; the
        // other is shut to the floor or the top, never left a crack too narrow for the hull.
        double y = side * std::max(Lerp(2.0, 1.0, d), kScreenTop + 0.1 - reach);
        level.Place("spinning_arm", at, y, reach + 0.3,
                    Override("RotateAround", {{"speed", Lerp(0.9, 2.2, d)}, {"rotateType", rng.Chance(0.5) ? "Clk" : "CClk"}}),
                    0, scale);
        double open = y > 0 ? (y - reach + kFloorTop) / 2 : (y + reach + kScreenTop) / 2;
        level.CoinLine(at - 2, at + 2, open);
        level.OfferStar(at + reach * 0.5, y + (y > 0 ? -0.6 : 0.6) * reach, 0.75 + 0.2 * d);
        // Room between the two sweeps to cross from one open side to the other.
        side = -side;
        at += 2 * reach + 8.5;
    }
    return at - reach - 6.5;
}

double Chasers(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 1 : 1 + static_cast<int>(std::round(2 * d));
    double wake = x + 10;
    for (int i = 0; i < count; ++i) {
        // Hidden and asleep until the submarine passes its trigger; then it comes from behind along its lane.
        double y = (i % 2 ? -1 : 1) * rng.Range(1.2, 3.0);
        std::string fish = level.Place("barracuda", x - 2 - 3 * i, y, 0, Override("ChasingPlayer", {{"extraSpeed", Lerp(1.0, 2.8, d)}}));
        level.Place("wake_trigger", wake + 2 * i, 0, 0, Override("TriggerObstacles", {{"target", fish}}));
        for (double k = wake; k < wake + 40; k += 1.5) level.Avoid(k, y, 0.7);
    }
    level.CoinLine(wake + 2, wake + 10, 0);
    level.OfferStar(wake + 14, rng.Chance(0.5) ? 2 : -2, 0.5 + 0.3 * d);
    return wake + 16;
}

double Flames(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 1 : 2 + static_cast<int>(std::round(3 * d));
    double at = x + 4;
    for (int i = 0; i < count; ++i) {
        // Jets from the floor, and from the top later on; neighbours burst in turn. A jet's flame
        // reaches from 0.8 to 3.5 units off its side.
        bool top = !s.intro && d > 0.3 && i % 2 == 1;
        double delay = std::fmod(1.5 * i, 3.0);
        level.Place("flame_jet", at, top ? 2.05 : -2.05, 0, Override("FlameFire", {{"delay", delay}}), top ? 180 : 0);
        for (double k = 0.8; k <= 3.6; k += 0.7) level.Avoid(at, top ? k : -k, 0.5);
        level.Coin(at, top ? -0.5 : 0.4);
        level.OfferStar(at, top ? 2.2 : -2.4, 0.6 + 0.3 * d);
        at += Lerp(6, 3.8, d) + rng.Range(-0.3, 0.3);
    }
    return at + 1;
}

double Charges(LevelBuilder& level, double x, const PieceSettings& s, Rng& rng) {
    double d = s.intro ? 0 : s.difficulty;
    int count = s.intro ? 2 : 2 + static_cast<int>(std::round(4 * d));
    Json bodies = Json::array();
    double at = x + 6;
    for (int i = 0; i < count; ++i) {
        bodies.push_back(level.Place("depth_charge", at, 3.9, 0.45));
        for (double k = 3.9; k > kFloorTop; k -= 0.8) level.Avoid(at, k, 0.5);
        at += Lerp(2.8, 1.8, d) + rng.Range(0, 0.4);
    }
    level.Place("release_trigger", x + 2, 0, 0, Override("MonsterTriggerHelper", {{"rigidbodyObjs", bodies}}));
    level.CoinLine(at, at + 3, rng.Range(-1, 1));
    // Past where the last charge lands: under them a star lay in the way of every charge.
    level.OfferStar(at + 1.5, kLow, 0.6 + 0.2 * d);
    return at + 4;
}

double Box(LevelBuilder& level, double x, const PieceSettings&, Rng& rng) {
    double y = rng.Range(-2, 2);
    level.CoinLine(x + 1, x + 3, y);
    level.Place("reward_box", x + 5.5, y);
    level.KeepLane(x + 3, x + 15, y);
    return x + 15;  // open water after it: a dash carries the submarine and the camera 5 units on
}

bool Holds(const std::vector<std::string>& pool, const char* kind) {
    return std::find(pool.begin(), pool.end(), kind) != pool.end();
}

// The best height for a hazard at x: as far from the coins as it can be (at least `apart`), clear
// of everything else by `room`; NaN when there is none.
double FillerHeight(const LevelBuilder& level, double x, double low, double high, double apart, double room, Rng& rng) {
    double best = std::nan(""), bestScore = 0;
    for (double y = low; y <= high + 1e-6; y += 0.2) {
        double away = level.PathDistance(x, y);
        if (away < apart || !level.Free(x, y, room)) continue;
        double score = std::min(away, 3.0) + rng.Range(0, 0.8);
        if (score > bestScore) {
            bestScore = score;
            best = y;
        }
    }
    return best;
}

}  // namespace

void Filler(LevelBuilder& level, double x, double d, const std::vector<std::string>& pool, Rng& rng) {
    // Only with room to go round: right beside rock the submarine has none, and none to wait for a
    // moving one to pass.
    const double apart = level.RockApart(x);
    if (apart < kFillerRoom / 2) return;
    const bool moving = apart >= kFillerRoom && rng.Chance(Lerp(0, 0.8, std::clamp((d - 0.2) * 1.5, 0.0, 1.0)));
    if (moving && Holds(pool, "jellies") && (!Holds(pool, "movers") || rng.Chance(0.5))) {
        double bob = Lerp(0.8, 1.5, d);
        double y = FillerHeight(level, x, -3.2 + bob, 3.4 - bob, 1.4 + bob, 0.8 + bob, rng);
        if (std::isnan(y)) return;
        level.Place("jellyfish", x, y, kUrchinRadius, Override("JellyFish", {{"maxLocalY", bob}, {"minLocalY", -bob}}));
        level.Avoid(x, y + bob, kUrchinRadius);
        level.Avoid(x, y - bob, kUrchinRadius);
        return;
    }
    if (moving && Holds(pool, "movers")) {
        // From the floor or the top, reaching as far toward the middle as the coins leave room for.
        const bool fromFloor = rng.Chance(0.5);
        const double base = fromFloor ? kFloorTop + 0.7 : kScreenTop - 0.7;
        double reach = 0;
        for (double k = 0; k <= Lerp(2.5, 4.2, d) + 1e-6; k += 0.2) {
            double y = fromFloor ? base + k : base - k;
            if (level.PathDistance(x, y) < 1.4 || !level.Free(x, y, 0.8)) break;
            reach = k;
        }
        if (reach < 1.5) return;
        Json path = Json::array({Json::array({0, 0}), Json::array({0, fromFloor ? reach : -reach})});
        level.Place("spike_mover", x, base, 0.4, Override("MovingToPoints", {{"localWaypoints", path}, {"speed", Lerp(1.6, 3.0, d)}}));
        for (double k = 0; k <= reach; k += 0.8) level.Avoid(x, fromFloor ? base + k : base - k, 0.45);
        return;
    }
    double y = FillerHeight(level, x, -3.4, 3.6, 1.5, 0.9, rng);
    if (std::isnan(y)) return;
    level.Place(rng.Chance(0.5) ? "urchin" : "mine", x, y, kUrchinRadius);
}

const std::map<std::string, Piece>& Pieces() {
    static const std::map<std::string, Piece> pieces{
        {"open", Open},     {"walls", Walls},     {"narrows", Narrows}, {"slope", Slope}, {"ledge", Ledge},
        {"current", Current}, {"urchins", Urchins}, {"mines", Mines},     {"box", Box},     {"lasers", Lasers},
        {"jellies", Jellies}, {"seamines", SeaMines}, {"movers", Movers},   {"arms", Arms},   {"chasers", Chasers},
        {"flames", Flames},   {"charges", Charges}};
    return pieces;
}

}  // namespace levelgen
