/*
 * Builds one level as JSON, piece by piece, and remembers the space each obstacle takes. Placing
 * calls append to objects_ and, for things that block, to solids_ or hazards_; coins and lanes go
 * to path_ and stars to stars_. The queries, such as Free, Gaps and RockAcross, answer from those
 * lists, so they know only what has been placed before the call: rock and hazards have to go in
 * before the coins that must avoid them. Build finally wraps everything in one root object.
 */
#include "LevelBuilder.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace levelgen {
namespace {

constexpr double kDegrees = std::numbers::pi / 180;
constexpr double kRockBottom = -5.2;    // columns reach into the floor
constexpr double kRockTop = 5.5;        // and past the top of the screen
constexpr double kSlabBase = -4.9;      // a hill's slabs start inside the floor
constexpr double kFloorStrip = 18;      // units of floor art per strip
constexpr double kPickupMargin = 0.32;  // room a coin or star keeps from rock and hazards
// Half a unit above the top of the seabed's collider, which FloorObject puts at -4.85 + 0.35 =
// -4.5.
constexpr double kLowestPickup = -4.0;
constexpr double kHighestPickup = 4.0;  // higher would slip under the heads-up display

// Three decimals go into the file, so 1.23456 is written as 1.235. The footprints in solids_ and
// hazards_ keep the unrounded values.
double R(double v) { return std::round(v * 1000) / 1000; }

nlohmann::ordered_json Pos(double x, double y) { return nlohmann::ordered_json::array({R(x), R(y)}); }

}  // namespace

LevelBuilder::LevelBuilder(const Sea& sea, int number) : sea_(sea), number_(number) {}

// Half the width of the upright box around a turned one. A slab with half sizes 3 and 0.4 at 30
// degrees gives 3 * 0.866 + 0.4 * 0.5, about 2.8.
double LevelBuilder::HalfWidth(const Solid& s) {
    double a = s.degrees * kDegrees;
    return s.hw * std::fabs(std::cos(a)) + s.hh * std::fabs(std::sin(a));
}

// Counts each kind separately from 1, as in "Wall 1" and "Wall 2", which keeps names within a kind
// distinct.
std::string LevelBuilder::NameFor(const std::string& kind) { return kind + " " + std::to_string(++counts_[kind]); }

LevelBuilder::Json LevelBuilder::Sprite(const std::string& sprite, int sortingLayer, bool flipY) const {
    Json s = {{"type", "SpriteRenderer"}, {"sprite", sprite}, {"sortingLayer", sortingLayer}};
    if (flipY) s["flipY"] = true;
    return s;
}

// w and h are the collider's size before scaling. The JSON gets them as they are, next to the
// scale, while solids_ gets the scaled half sizes; the two must agree, or the queries would test a
// different shape from the one in the game.
void LevelBuilder::AddSolid(const std::string& kind, const std::string& sprite, double cx, double cy, double scaleX,
                            double scaleY, double degrees, double w, double h, bool flipY) {
    Json o = {{"name", NameFor(kind)}, {"layer", "Ground"}, {"position", Pos(cx, cy)}};
    if (degrees != 0) o["rotation"] = R(degrees);
    o["scale"] = Pos(scaleX, scaleY);
    o["components"] = Json::array({Sprite(sprite, 1, flipY), {{"type", "BoxCollider2D"}, {"size", Pos(w, h)}}});
    objects_.push_back(std::move(o));
    solids_.push_back({cx, cy, w * scaleX / 2, h * scaleY / 2, degrees});
}

void LevelBuilder::FloorColumn(double x, double top) {
    double height = top - kRockBottom;
    const std::string& sprite = sea_.columns[static_cast<std::size_t>(columnTurn_++) % sea_.columns.size()];
    AddSolid("Wall", sprite, x, (top + kRockBottom) / 2, 1, height / 6, 0, kColumnWidth, 6, false);
}

void LevelBuilder::CeilingColumn(double x, double bottom) {
    double height = kRockTop - bottom;
    const std::string& sprite = sea_.columns[static_cast<std::size_t>(columnTurn_++) % sea_.columns.size()];
    AddSolid("Wall", sprite, x, (bottom + kRockTop) / 2, 1, height / 6, 0, kColumnWidth, 6, true);
}

// Lays two slabs leaning against each other and returns the x where the second one's middle line
// is back down at kSlabBase. Both angles must lie between 0 and 90 degrees, since their sines
// divide. With a rise of 3, 30 degrees up and 45 down, the peak is 5.2 units past x and the end
// 8.2.
double LevelBuilder::Hill(double x, double height, double upDegrees, double downDegrees, bool ceiling) {
    // Each slab's middle line runs from inside the floor to the peak; each is
    // 0.4 longer past the peak, so that the two overlap at the top. A ceiling
    // hill is the same hill mirrored from the floor's top to the screen's.
    double rise = kFloorTop + height - 0.4 - kSlabBase;
    double up = upDegrees * kDegrees, down = downDegrees * kDegrees;
    double upLength = rise / std::sin(up), downLength = rise / std::sin(down);
    double peakX = x + upLength * std::cos(up), peakY = kSlabBase + rise;
    // Distances from x and from the peak to the slabs' centres. The first slab runs 0.4 past the
    // peak and the second starts 0.4 before it, hence the opposite signs: lengths of 6 and 4.24
    // give 3.2 and 1.92.
    double u = (upLength + 0.4) / 2, d = (downLength - 0.4) / 2;
    // Mirroring swaps the floor's top with the screen's; the angles have to change sign along with
    // it.
    auto y = [&](double floorY) { return ceiling ? kFloorTop + kScreenTop - floorY : floorY; };
    double turn = ceiling ? -1 : 1;
    AddSolid("Slope", sea_.slab, x + u * std::cos(up), y(kSlabBase + u * std::sin(up)), (upLength + 0.4) / 6, 1,
             turn * upDegrees, 6, 0.8, ceiling);
    AddSolid("Slope", sea_.slab, peakX + d * std::cos(down), y(peakY - d * std::sin(down)), (downLength + 0.4) / 6, 1,
             -turn * downDegrees, 6, 0.8, ceiling);
    return peakX + downLength * std::cos(down);
}

void LevelBuilder::Ledge(double x, double y) {
    Json o = {{"name", NameFor("Ledge")}, {"tag", "Through"}, {"layer", "Ground"}, {"position", Pos(x, y)}};
    o["components"] = Json::array({Sprite(sea_.ledge, 2), {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", Pos(3, 0.3)}}});
    objects_.push_back(std::move(o));
    // Although its collider is a trigger, the ledge counts as solid here, which keeps coins from
    // being placed inside it.
    solids_.push_back({x, y, 1.5, 0.15, 0});
}

// Stretches a 4 by 2.5 zone to the wanted size: length 8 and width 5 give a scale of 2 by 2. It
// leaves no footprint, so coins may lie in the current.
void LevelBuilder::Current(double x, double y, double degrees, double length, double width, double push) {
    Json o = {{"name", NameFor("Current")}, {"layer", "Trigger"}, {"position", Pos(x, y)}};
    if (degrees != 0) o["rotation"] = R(degrees);
    o["scale"] = Pos(length / 4, width / 2.5);
    o["components"] = Json::array({Sprite("current_0.svg", 0),
                                   {{"type", "Animator"}, {"controller", "current.anim.json"}},
                                   {{"type", "BoxCollider2D"}, {"isTrigger", true}, {"size", Pos(4, 2.5)}},
                                   {{"type", "SpeedZone"}, {"speedMultiple", R(push)}}});
    objects_.push_back(std::move(o));
}

// Turns the point into the box's own frame and grows the box by the half sizes there. The tested
// rectangle is thus treated as leaning with the box, which is an approximation on slopes. Edges
// that just meet do not count as touching.
bool LevelBuilder::Touches(const Solid& s, double x, double y, double halfWidth, double halfHeight) {
    double a = -s.degrees * kDegrees;
    double dx = x - s.cx, dy = y - s.cy;
    double lx = dx * std::cos(a) - dy * std::sin(a), ly = dx * std::sin(a) + dy * std::cos(a);
    return std::fabs(lx) < s.hw + halfWidth && std::fabs(ly) < s.hh + halfHeight;
}

// The radius acts as a square against rock and as a true circle against hazards.
bool LevelBuilder::Free(double x, double y, double radius) const {
    for (const Solid& s : solids_) {
        if (Touches(s, x, y, radius, radius)) return false;
    }
    for (const Circle& c : hazards_) {
        if (std::hypot(x - c.x, y - c.y) < c.r + radius) return false;
    }
    return true;
}

// Uses a solid's longer half side whichever way it lies, so a tall column reaches as far sideways
// as it does up. RockApart measures the real width instead.
bool LevelBuilder::RockNear(double x, double halfWidth) const {
    for (const Solid& s : solids_) {
        double reach = std::max(s.hw, s.hh) + halfWidth;
        if (std::fabs(s.cx - x) < reach) return true;
    }
    for (const Circle& c : hazards_) {
        if (std::fabs(c.x - x) < c.r + halfWidth) return true;
    }
    return false;
}

// Gives 0 when x lies over or under a solid and 1e9 when there is none. Hazards are left out.
double LevelBuilder::RockApart(double x) const {
    double nearest = 1e9;
    for (const Solid& s : solids_) nearest = std::min(nearest, std::max(0.0, std::fabs(s.cx - x) - HalfWidth(s)));
    return nearest;
}

// Looks only at unturned solids more than 2 units tall, which leaves out slopes and ledges. Half
// the hull's height is added, so a wall the hull would clip counts too.
bool LevelBuilder::WallAcross(double y, double x0, double x1) const {
    return std::any_of(solids_.begin(), solids_.end(), [&](const Solid& s) {
        const bool upright = s.degrees == 0 && s.hh > 1;
        return upright && s.cx + s.hw > x0 && s.cx - s.hw < x1 && std::fabs(y - s.cy) < s.hh + kHullHeight / 2;
    });
}

// Slides the hull along in steps of 0.1 and returns the first x where it touches a solid; x1 means
// that no step did.
double LevelBuilder::RockAcross(double y, double x0, double x1) const {
    for (double x = x0; x < x1; x += 0.1) {
        for (const Solid& s : solids_) {
            if (Touches(s, x, y, kHullLength / 2, kHullHeight / 2)) return x;
        }
    }
    return x1;
}

double LevelBuilder::StarApart(double x) const {
    double nearest = 1e9;
    for (const Point& s : stars_) nearest = std::min(nearest, std::fabs(s.x - x));
    return nearest;
}

bool LevelBuilder::Kept(double x) const {
    return std::any_of(kept_.begin(), kept_.end(), [x](const auto& k) { return x >= k.first && x <= k.second; });
}

// A refused coin is left out and adds nothing to path_, so a row of coins simply has a hole where
// rock is in the way.
bool LevelBuilder::Coin(double x, double y) {
    if (y < kLowestPickup || y > kHighestPickup || !Free(x, y, kPickupMargin)) return false;
    Place("coin", x, y);
    path_.push_back({x, y});
    return true;
}

// Adds lane points without coins, so PathDistance treats the lane like a coin trail. The small
// allowance keeps the last point when rounding has carried x just past x1.
void LevelBuilder::KeepLane(double x0, double x1, double y) {
    for (double x = x0; x <= x1 + 1e-6; x += 0.5) path_.push_back({x, y});
}

double LevelBuilder::PathDistance(double x, double y) const {
    double nearest = 1e9;
    for (const Point& c : path_) nearest = std::min(nearest, std::hypot(c.x - x, c.y - y));
    return nearest;
}

// Sorts the blocked stretches by their start and sweeps across them. From 0 to 20 with 5..7 and
// 6..10 blocked and longest at 4, it returns 0..5 and 10..20.
std::vector<std::pair<double, double>> LevelBuilder::Gaps(double from, double to, double longest) const {
    std::vector<std::pair<double, double>> taken = kept_;
    for (const Solid& s : solids_) taken.push_back({s.cx - HalfWidth(s), s.cx + HalfWidth(s)});
    for (const Circle& c : hazards_) {
        if (c.r > 0.2) taken.push_back({c.x - c.r, c.x + c.r});  // a star's own spot is no obstacle
    }
    std::sort(taken.begin(), taken.end());
    std::vector<std::pair<double, double>> gaps;
    double open = from;
    for (const auto& [x0, x1] : taken) {
        const double end = std::min(x0, to);
        if (end - open > longest) gaps.push_back({open, end});
        // Taking the larger value keeps a short stretch inside a longer one from moving the open
        // edge back.
        open = std::max(open, x1);
        if (open >= to) break;
    }
    if (to - open > longest && (gaps.empty() || gaps.back().second < to)) gaps.push_back({open, to});
    return gaps;
}

void LevelBuilder::CoinLine(double x0, double x1, double y, double spacing) {
    for (double x = x0; x <= x1 + 1e-6; x += spacing) Coin(x, y);
}

// A parabola that starts and ends at y0 and reaches y0 + rise in the middle; a quarter of the way
// along it stands at 0.75 of the rise. At least two coins are tried, which also keeps n - 1 above
// 0.
void LevelBuilder::CoinArc(double x0, double x1, double y0, double rise) {
    int n = std::max(2, static_cast<int>(std::round(x1 - x0)) + 1);
    for (int i = 0; i < n; ++i) {
        double u = static_cast<double>(i) / (n - 1);
        Coin(x0 + (x1 - x0) * u, y0 + rise * 4 * u * (1 - u));
    }
}

void LevelBuilder::CoinTrail(const std::vector<Point>& points, double spacing) {
    for (std::size_t i = 0; i + 1 < points.size(); ++i) {
        const Point &a = points[i], &b = points[i + 1];
        // The spacing, which must be above 0, is adjusted to fit whole steps: 5 units at 1.5
        // become 3 steps of 1.67.
        int steps = std::max(1, static_cast<int>(std::round(std::hypot(b.x - a.x, b.y - a.y) / spacing)));
        // Later segments skip their first point, as the segment before has already tried a coin at
        // that corner.
        for (int k = i == 0 ? 0 : 1; k <= steps; ++k) {
            double u = static_cast<double>(k) / steps;
            Coin(a.x + (b.x - a.x) * u, a.y + (b.y - a.y) * u);
        }
    }
}

// Unlike Coin, this places without checking for room, so the caller has to pick a free spot.
void LevelBuilder::Star(double x, double y) {
    stars_.push_back({x, y});
    Json o = {{"template", "big_star"}, {"name", "Star " + std::to_string(stars_.size())}, {"position", Pos(x, y)}};
    objects_.push_back(std::move(o));
    hazards_.push_back({x, y, 0.1});  // nothing else on top of it
}

// Places a template and returns its path below the root, so that other objects can refer to it.
// "boss_hermit" becomes "Boss hermit 1"; the template name must not be empty, as its first letter
// is capitalised. A radius of 0 records no hazard.
std::string LevelBuilder::Place(const std::string& templateName, double x, double y, double radius,
                                const Json& overrides, double rotation, double scale) {
    std::string kind = templateName;
    std::replace(kind.begin(), kind.end(), '_', ' ');
    kind[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(kind[0])));
    std::string name = NameFor(kind);
    Json o = {{"template", templateName}, {"name", name}, {"position", Pos(x, y)}};
    if (rotation != 0) o["rotation"] = R(rotation);
    if (scale != 1) o["scale"] = R(scale);
    if (!overrides.is_null()) o["override"] = overrides;
    objects_.push_back(std::move(o));
    if (radius > 0) hazards_.push_back({x, y, radius});
    return RootName() + "/" + name;
}


void LevelBuilder::Scenery(const std::string& templateName, double x, double y) {
    objects_.push_back({{"template", templateName}, {"name", NameFor("Scenery")}, {"position", Pos(x, y)}});
}

// The floor starts at x -12, and its art strips are placed relative to its centre. For a floor to
// 60 the centre is 24, and four strips sit at -27, -9, 9 and 27 from it. The last strip may run
// past the collider's end.
LevelBuilder::Json LevelBuilder::FloorObject(double to) const {
    double from = -12;
    Json floor = {{"name", "Seabed"}, {"layer", "Ground"}, {"position", Pos((from + to) / 2, -4.85)}};
    floor["components"] = Json::array({{{"type", "BoxCollider2D"}, {"size", Pos(to - from, 0.7)}}});
    Json strips = Json::array();
    int n = 0;
    for (double x = from + kFloorStrip / 2; x - kFloorStrip / 2 < to; x += kFloorStrip) {
        strips.push_back({{"name", "Sand" + std::to_string(++n)},
                          {"position", Pos(x - (from + to) / 2, -0.15)},
                          {"components", Json::array({Sprite(sea_.floor, 2)})}});
    }
    floor["children"] = strips;
    return floor;
}

// Changes nothing in the builder, and keeps the objects in the order they were placed. The
// optional parts, backdrop, motif and music, are left out when their names are empty.
LevelBuilder::Json LevelBuilder::Build(double gateX, double floorEnd) const {
    Json children = Json::array();
    children.push_back(FloorObject(floorEnd));
    if (!sea_.backdrop.empty()) children.push_back({{"template", sea_.backdrop}, {"name", "Backdrop"}});
    if (!motif_.empty()) children.push_back({{"template", motif_}, {"name", "Motif"}});
    for (const Json& o : objects_) children.push_back(o);
    children.push_back({{"template", "finish_gate"}, {"name", "Gate"}, {"position", Pos(gateX, 0)}});
    Json root = {{"name", RootName()}};
    Json components = Json::array();
    if (!sea_.music.empty()) components.push_back({{"type", "LevelMusic"}, {"music", sea_.music}});
    if (!components.empty()) root["components"] = components;
    root["children"] = children;
    return {{"objects", Json::array({root})}};
}

}  // namespace levelgen
