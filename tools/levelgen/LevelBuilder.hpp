#pragma once
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "CampaignPlan.hpp"

namespace levelgen {

// The play band: the camera shows y from -5 to 5, the floor's top is at -4.5.
constexpr double kFloorTop = -4.5;
constexpr double kScreenTop = 5;
constexpr double kHullHeight = 0.55;  // the submarine's hull, units
constexpr double kHullLength = 1.2;
constexpr double kColumnWidth = 1.6;   // a rock column's collider

struct Point {
    double x, y;
};

// A spot where a big star would ask something of the player, and how much.
struct StarSpot {
    double x, y;
    double skill;  // 0 (on the way) .. 1 (hard to reach)
};

// Writes one level template: rock, currents, pickups and hazards as scene
// objects in the loader's format, the sea's art on them. It keeps the
// solids and hazards it placed, so that pickups never end up inside rock.
class LevelBuilder {
public:
    using Json = nlohmann::ordered_json;

    LevelBuilder(const Sea& sea, int number);

    // Rock rising from the floor up to `top`, or hanging from the top of the screen down to `bottom`.
    void FloorColumn(double x, double top);
    void CeilingColumn(double x, double bottom);
    // A hill on the floor from x, `height` high, its sides at these angles (degrees), or the same
    // hanging from the top of the screen; gives where it ends.
    double Hill(double x, double height, double upDegrees, double downDegrees, bool ceiling = false);
    // A ledge the submarine rises through from below and rests on from above.
    void Ledge(double x, double y);
    // A stream pushing along `degrees` (0 is right, 90 up) at `push` units a second over a length x width area.
    void Current(double x, double y, double degrees, double length, double width, double push);

    // Pickups and hazards from their templates; coins and stars skip spots inside rock or hazards.
    bool Coin(double x, double y);
    void CoinLine(double x0, double x1, double y, double spacing = 1);
    void CoinArc(double x0, double x1, double y0, double rise);
    // Coins along the straight stretches between the points, about `spacing` apart.
    void CoinTrail(const std::vector<Point>& points, double spacing = 1.2);
    void Star(double x, double y);
    // Gives the copy's path from the template's root ("Level 3/Sea mine 1"), for references to it.
    std::string Place(const std::string& templateName, double x, double y, double radius = 0,
                      const Json& overrides = nullptr, double rotation = 0, double scale = 1);
    // Keeps pickups out of a circle a hazard sweeps through.
    void Avoid(double x, double y, double radius) { hazards_.push_back({x, y, radius}); }
    // A plant or animal of the sea, its template's origin at x, y (a foot on the floor, a top at the ceiling).
    void Scenery(const std::string& templateName, double x, double y);

    // The template of the level's landmarks, copied in behind everything that plays.
    void Motif(std::string templateName) { motif_ = std::move(templateName); }
    // An object made by the caller, as it stands (a trigger area, a boss).
    void Add(Json object) { objects_.push_back(std::move(object)); }
    // The root's name, which references inside the level start with ("Level 20/Boss").
    std::string RootName() const { return "Level " + std::to_string(number_); }

    void OfferStar(double x, double y, double skill) { spots_.push_back({x, y, skill}); }
    const std::vector<StarSpot>& starSpots() const { return spots_; }
    // Whether a circle of this radius touches no rock and no hazard.
    bool Free(double x, double y, double radius) const;
    // Distance from (x, y) to the player's way: the nearest coin or kept lane; far when there is none.
    double PathDistance(double x, double y) const;
    // Keeps a lane free of fillers from x0 to x1 at height y, as a line of coins would.
    void KeepLane(double x0, double x1, double y);

    // A stretch that must stay open water (a first meeting's room, a dash's run-out), or one
    // that is busy though little stands in it (a laser field, a chase): no filler goes there.
    void KeepClear(double x0, double x1) { kept_.push_back({x0, x1}); }
    // Stretches between from and to longer than `longest` where nothing stands, nothing
    // sweeps and nothing is kept clear.
    std::vector<std::pair<double, double>> Gaps(double from, double to, double longest) const;
    // Whether rock or a hazard stands at this x anywhere near the floor (or the ceiling).
    bool RockNear(double x, double halfWidth) const;
    // Units along x from x to the nearest rock at any height (0 inside it); far when there is none.
    double RockApart(double x) const;
    // Whether a column stands across height y somewhere from x0 to x1 (no hull rides past one).
    bool WallAcross(double y, double x0, double x1) const;
    // Where from x0 on rock first meets a hull held at height y; x1 when it meets none before.
    double RockAcross(double y, double x0, double x1) const;
    // Units along x from x to the nearest big star placed; far when there is none.
    double StarApart(double x) const;
    // Whether x lies in a stretch kept clear.
    bool Kept(double x) const;

    // The template: the level's root with everything placed, the gate at `gateX` and the floor to `floorEnd`.
    Json Build(double gateX, double floorEnd) const;

private:
    struct Solid {
        double cx, cy, hw, hh, degrees;
    };
    // Half the width along x of a solid, turned as it is.
    static double HalfWidth(const Solid& s);
    // Whether a box of these half sizes at x, y (the hull, or a circle's square) overlaps the solid.
    static bool Touches(const Solid& s, double x, double y, double halfWidth, double halfHeight);
    std::string NameFor(const std::string& kind);
    Json Sprite(const std::string& sprite, int sortingLayer, bool flipY = false) const;
    void AddSolid(const std::string& kind, const std::string& sprite, double cx, double cy, double scaleX,
                  double scaleY, double degrees, double w, double h, bool flipY);
    Json FloorObject(double to) const;

    const Sea& sea_;
    int number_;
    std::vector<Json> objects_;
    std::vector<Solid> solids_;
    struct Circle {
        double x, y, r;
    };
    std::vector<Circle> hazards_;
    std::vector<StarSpot> spots_;
    std::vector<Point> stars_;
    std::vector<Point> path_;  // the coins and kept lanes
    std::vector<std::pair<double, double>> kept_;
    std::map<std::string, int> counts_;
    int columnTurn_ = 0;
    std::string motif_;
};

}  // namespace levelgen
