#pragma once
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/core/Vector2.hpp"
#include "engine/physics/LayerMask.hpp"

namespace dw {

class Collider2D;
class GameObject;
class LaserController;
class Player;
class World;

// What the bot knows of the hazards that move or keep time: where creatures,
// path movers, spinning arms, chasers and sinking bodies will be over the
// next seconds, when laser bolts will be live and when flame jets burst.
// It tells how long the submarine can run toward a height before one of
// them meets it, so the bot can pick a lane that stays clear and wait when
// every lane ahead is about to burn. Which hazards it follows is
// Hazards::Predicted; those that stay put are left to the bot's lane rays.
class HazardReader {
public:
    // horizon: seconds it looks ahead.
    HazardReader(World& world, float horizon);

    // Looks at the hazards around the view once per plan.
    void Look(const Player& player);
    // Seconds (up to the horizon) the submarine can run at forward units per
    // second while it steers from its height to laneY before a moving or
    // timed hazard touches it.
    float TimeToContact(const Player& player, float laneY, float forward) const;
    // Units of open water toward laneY while it runs at forward units per
    // second, counted like the lane rays (from the back of the hull).
    float OpenOnTheWay(const Player& player, float laneY, float forward, float lookAhead) const;
    // Whether slowing down now keeps the submarine out of reach longer than cruising on toward laneY.
    bool BetterToWait(const Player& player, float laneY) const;
    // Heights of the laser bolts warning or live at the last look.
    const std::vector<float>& laserHeights() const { return laserHeights_; }

private:
    struct Blob {  // one circle of a hazard's shape
        Vector2 at;
        float radius = 0;
    };
    struct Reach {  // the heights a blob covers over every step ahead, its radius included
        float low = 0, high = 0;
    };
    struct Threat {
        std::size_t firstBlob = 0, blobs = 0;
        Vector2 velocity;          // units per second
        Vector2 pull;              // a body's gravity, units per second squared
        float damping = 0;         // a body's linear damping, per second
        Vector2 pivot;             // what a spinning arm turns about
        float spin = 0;            // degrees per second counter-clockwise
        Vector2 lo{-1e9f, -1e9f};  // how far it can move from here, per axis
        Vector2 hi{1e9f, 1e9f};
        bool bounce = false;                       // a path mover turns back at the ends of its path
        float spread = 0.1f;                       // units its place grows uncertain per second
        std::size_t firstWindow = 0, windows = 0;  // when it hurts, seconds from now; none: always
    };
    struct Band {  // a laser: heights that are deadly from one moment to another
        float y = 0, half = 0;
        float from = 0, until = 0;  // seconds from now
    };
    struct Seen {
        const GameObject* owner = nullptr;
        Vector2 at;
    };

    void AddBlobs(const Collider2D& c, Threat& t);
    void AddThreat(const Collider2D& c, double now);
    void AddFlame(const Collider2D& c, double now);
    void AddLasers(double now);
    Vector2 VelocityOf(const GameObject& owner, Vector2 at, double now);
    Vector2 Predict(const Threat& t, Vector2 at, float seconds) const;
    int Steps() const;
    void PredictAhead();
    bool Hurting(const Threat& t, float seconds) const;

    World& world_;
    float horizon_;  // seconds it looks ahead
    LayerMask hazards_ = 0;
    std::vector<Collider2D*> found_;
    std::vector<Threat> threats_;
    std::vector<Blob> blobs_;
    std::vector<Blob> ahead_;  // each blob at each step ahead (radius below 0: not hurting then)
    std::vector<Reach> reach_;  // per blob, over the steps it hurts in
    mutable std::vector<std::size_t> near_;  // the blobs a lane's way can meet, for one TimeToContact
    std::vector<std::pair<float, float>> windows_;
    std::vector<Band> bands_;
    std::vector<float> laserHeights_;
    std::vector<LaserController*> fields_;  // the laser fields the world had at fieldsFoundAt_
    std::uint64_t fieldsFoundAt_ = ~std::uint64_t{0};
    std::vector<Seen> seen_, lastSeen_;
    double lastLook_ = -1;
};

}  // namespace dw
