/*
 * Asks the physics world for ray casts, fans of parallel rays, circle casts and overlaps, and
 * compares the answers with distances worked out by hand from one fixed level. Each test builds
 * its own level and queries it without running a frame, so the queries themselves have to pick up
 * new, moved and destroyed objects. The cast tables feed parameterized tests, which pass their
 * results to ExpectHit; the overlap tests compare sorted name lists instead.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "PhysicsScene.hpp"
#include "engine/physics/Physics2D.hpp"

namespace dw::test {
namespace {

// These are layer indices. Queries take masks, so an index has to go through LayerBit first.
constexpr int kGround = 8, kObstacle = 9, kTrigger = 3;
constexpr LayerMask kSolidLayers = LayerBit(kGround) | LayerBit(kObstacle);

// A small level: ground, a wall with a second wall behind it, a trigger
// zone, slopes at 30 and 45 degrees, and a body made of two child boxes.
class QueryScene : public PhysicsScene {
public:
    // The expected distances in the tables rest on these faces: the ground's top is y = -0.5, the
    // walls span x 4.5 to 5.5 and 7.5 to 8.5 with tops at y = 2, the zone reaches x = -4, and the
    // boat's boxes leave a gap from x = -0.5 to 0.5. Moving or resizing anything here means
    // reworking those numbers.
    QueryScene() {
        Box("Ground", {0, -1}, {40, 1}, kGround);
        Box("Wall", {5, 0}, {1, 4}, kObstacle);
        Box("WallBehind", {8, 0}, {1, 4}, kObstacle);
        GameObject* zone = Object("Zone", {-5, 0});
        zone->layer = kTrigger;
        AddCircle(zone, 1, true);
        Box("Slope30", {20, 0}, {4, 1}, kGround)->transform().SetRotation(30);
        Box("Slope45", {30, 0}, {4, 1}, kGround)->transform().SetRotation(45);
        GameObject* boat = Object("Boat", {0, 6});
        // The body sits on the parent, which has no collider of its own; the two child boxes have
        // no body and belong to this one.
        AddBody(boat, Body::Kinematic);
        Box("Bow", {-1, 6}, {1, 1}, kObstacle, boat);
        Box("Stern", {1, 6}, {1, 1}, kObstacle, boat);
    }

    GameObject* Box(const std::string& name, Vector2 at, Vector2 size, int layer, GameObject* parent = nullptr) {
        // The position is set after parenting and is a world position, so the bow is at (-1, 6)
        // and not at that offset from the boat.
        GameObject* o = Object(name, at, parent);
        o->layer = layer;
        AddBox(o, size);
        return o;
    }
};

// The cast hit the named collider (nullptr: nothing) at this distance, normal and point.
void ExpectHit(const RaycastHit2D& hit, const char* name, float distance, Vector2 normal, Vector2 point) {
    if (!name) {
        // The message is evaluated only when the check fails, that is when there is a collider to
        // name. For an expected miss the other arguments are ignored.
        EXPECT_FALSE(hit) << "hit " << hit.collider->gameObject().name;
        return;
    }
    // Stops this helper before the collider is dereferenced on a miss. It returns from the helper
    // alone; the calling test carries on.
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, name);
    EXPECT_NEAR(hit.distance, distance, 1e-4f);
    EXPECT_NEAR(hit.normal.x, normal.x, 1e-4f);
    EXPECT_NEAR(hit.normal.y, normal.y, 1e-4f);
    EXPECT_NEAR(hit.point.x, point.x, 1e-4f);
    EXPECT_NEAR(hit.point.y, point.y, 1e-4f);
}

struct RayCase {
    // Also becomes the end of the test's name, so it must be unique in its table and made of
    // letters and digits.
    const char* name;
    Vector2 origin, direction;
    float distance;
    LayerMask mask;
    QueryTriggers triggers;
    const char* hit;  // nullptr: no hit
    float hitDistance;
    Vector2 normal;
};

class RaycastTest : public testing::TestWithParam<RayCase> {};

TEST_P(RaycastTest, ReportsTheNearestColliderItEnters) {
    const RayCase& c = GetParam();
    QueryScene scene;
    RaycastHit2D hit = Physics2D::Raycast(scene.world, c.origin, c.direction, c.distance, c.mask, c.triggers);
    // The table holds no hit point, because a ray's hit lies on the ray: origin plus unit
    // direction times distance. From (0, 0) along (7, 0) at 4.5 that is (4.5, 0).
    ExpectHit(hit, c.hit, c.hitDistance, c.normal, c.origin + c.direction.normalized() * c.hitDistance);
}

TEST_P(RaycastTest, ParallelRaysHitWhatEachRayHitsAlone) {
    // The case's ray in the middle of a fan of rays beside it, some of which
    // meet other colliders or start inside them.
    const RayCase& c = GetParam();
    QueryScene scene;
    // A quarter turn of the direction, so (1, 0) gives (0, 1). The zero direction has no
    // perpendicular and gets a fixed one, which keeps the origins apart.
    Vector2 side = c.direction == Vector2::zero() ? Vector2{0, 1} : Vector2{-c.direction.y, c.direction.x}.normalized();
    std::vector<Vector2> origins;
    // Thirteen origins from -4.2 to 4.2 beside the case's own. Index 6 has offset zero, which is
    // why hits[6] is checked against the table.
    for (int i = -6; i <= 6; ++i) origins.push_back(c.origin + side * (0.7f * static_cast<float>(i)));
    std::vector<RaycastHit2D> hits(origins.size());
    Physics2D::RaycastParallel(scene.world, origins, c.direction, c.distance, c.mask, c.triggers, hits);
    ExpectHit(hits[6], c.hit, c.hitDistance, c.normal, c.origin + c.direction.normalized() * c.hitDistance);
    for (std::size_t i = 0; i < origins.size(); ++i) {
        // The other rays have no handwritten answers; a single cast from the same origin supplies
        // them, a miss being passed on as a null name.
        RaycastHit2D alone = Physics2D::Raycast(scene.world, origins[i], c.direction, c.distance, c.mask, c.triggers);
        SCOPED_TRACE("ray " + std::to_string(i));
        ExpectHit(hits[i], alone ? alone.collider->gameObject().name.c_str() : nullptr, alone.distance, alone.normal,
                  alone.point);
    }
}

const float kInf = Physics2D::kInfinity;
// Turning a box's upward normal (0, 1) by 30 degrees counter-clockwise gives (-sin 30, cos 30),
// the normal expected on that slope.
const float kSin30 = 0.5f, kCos30 = std::sqrt(3.0f) / 2, kHalfRoot2 = std::sqrt(0.5f);

// Distances run from the origin to the near face. A slope's top face lies 0.5 from its centre
// along the normal, which is 0.5 / cos 30 = 0.577 straight up, so a ray from 5 above travels
// 4.423. Measured sideways it is 0.5 / sin 30 = 1, so the ray from x = 15 travels 4. A start
// inside a collider or on its surface skips that collider: from x = 5 in the wall the next face is
// at 7.5, hence 2.5.
INSTANTIATE_TEST_SUITE_P(
    Rays, RaycastTest,
    testing::Values(
        RayCase{"DownOntoTheGround", {0, 2}, {0, -1}, kInf, kAllLayers, QueryTriggers::Hit, "Ground", 2.5f, {0, 1}},
        RayCase{"RightIntoTheWall", {0, 0}, {1, 0}, 10, kAllLayers, QueryTriggers::Hit, "Wall", 4.5f, {-1, 0}},
        RayCase{"DirectionNeedNotBeUnit", {0, 0}, {7, 0}, 10, kAllLayers, QueryTriggers::Hit, "Wall", 4.5f, {-1, 0}},
        RayCase{"TooShort", {0, 0}, {1, 0}, 4.4f, kAllLayers, QueryTriggers::Hit, nullptr, 0, {}},
        RayCase{"MaskWithoutTheWall", {0, 0}, {1, 0}, 10, LayerBit(kGround), QueryTriggers::Hit, nullptr, 0, {}},
        RayCase{"LeftIntoTheTrigger", {0, 0}, {-1, 0}, 10, kAllLayers, QueryTriggers::Hit, "Zone", 4, {1, 0}},
        RayCase{"TriggersIgnored", {0, 0}, {-1, 0}, 10, kAllLayers, QueryTriggers::Ignore, nullptr, 0, {}},
        RayCase{"StartInsideSkipsThatCollider", {5, 0}, {1, 0}, 10, kAllLayers, QueryTriggers::Hit, "WallBehind", 2.5f,
                {-1, 0}},
        RayCase{"StartInsideAndLeavingHitsNothing", {5.2f, 1.9f}, {0, 1}, 10, kAllLayers, QueryTriggers::Hit, nullptr,
                0, {}},
        RayCase{"StartOnTheSurfaceSkipsIt", {4.5f, 0}, {1, 0}, 10, kAllLayers, QueryTriggers::Hit, "WallBehind", 3,
                {-1, 0}},
        RayCase{"Slope30FromAbove", {20, 5}, {0, -1}, kInf, kSolidLayers, QueryTriggers::Hit, "Slope30",
                5 - 0.5f / kCos30, {-kSin30, kCos30}},
        RayCase{"Slope45FromAbove", {30, 5}, {0, -1}, kInf, kSolidLayers, QueryTriggers::Hit, "Slope45",
                5 - 0.5f / kHalfRoot2, {-kHalfRoot2, kHalfRoot2}},
        RayCase{"Slope30FromTheLeft", {15, 0}, {1, 0}, 10, kSolidLayers, QueryTriggers::Hit, "Slope30",
                5 - 0.5f / kSin30, {-kSin30, kCos30}},
        RayCase{"CompoundChildFromOutside", {-5, 6}, {1, 0}, 10, kAllLayers, QueryTriggers::Hit, "Bow", 3.5f, {-1, 0}},
        RayCase{"CompoundFromInsideOneChild", {-1, 6}, {1, 0}, 10, kAllLayers, QueryTriggers::Hit, "Stern", 1.5f,
                {-1, 0}},
        RayCase{"ZeroLength", {0, 0}, {1, 0}, 0, kAllLayers, QueryTriggers::Hit, nullptr, 0, {}},
        RayCase{"ZeroDirection", {0, 0}, {0, 0}, 10, kAllLayers, QueryTriggers::Hit, nullptr, 0, {}}),
    [](const testing::TestParamInfo<RayCase>& info) { return std::string(info.param.name); });

TEST(RaycastHitTest, NamesTheBodyOfACompoundChildAndTheFractionOfTheCast) {
    QueryScene scene;
    RaycastHit2D hit = Physics2D::Raycast(scene.world, {-5, 6}, {1, 0}, 7);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->attachedRigidbody(), scene.world.Find("Boat")->GetComponent<Rigidbody2D>());
    // Fraction is hit distance over cast length: the bow's left face is at x = -1.5, 3.5 from the
    // start. A cast without a length reports 0 even though it hits the ground.
    EXPECT_NEAR(hit.fraction, 3.5f / 7, 1e-5f);
    EXPECT_EQ(Physics2D::Raycast(scene.world, {0, 2}, {0, -1}).fraction, 0.0f);  // unlimited cast
}

TEST(RaycastHitTest, SeesACollidersTransformMovedByCodeBeforeAnyStep) {
    QueryScene scene;
    // No frame runs before the cast, so the wall's face must already be found at 2 - 0.5 = 1.5.
    scene.world.Find("Wall")->transform().SetPosition({2, 0});
    RaycastHit2D hit = Physics2D::Raycast(scene.world, {0, 0}, {1, 0}, 10);
    ASSERT_TRUE(hit);
    EXPECT_NEAR(hit.distance, 1.5f, 1e-5f);
    // Re-parented without keeping its world place: it moves with the new parent.
    GameObject* wall = scene.world.Find("Wall");
    // With false the local position (2, 0) is kept and now counts from the boat at (0, 6). The
    // wall's top is then y = 8, 2 below the ray's start, and its body becomes the boat's.
    wall->transform().SetParent(&scene.world.Find("Boat")->transform(), false);
    hit = Physics2D::Raycast(scene.world, {2, 10}, {0, -1}, 20, LayerBit(kObstacle));  // the wall is now at (2, 6)
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    EXPECT_NEAR(hit.distance, 2, 1e-5f);
    EXPECT_EQ(hit.collider->attachedRigidbody(), scene.world.Find("Boat")->GetComponent<Rigidbody2D>());
}

// Unlike a ray case this one states the contact point, since a circle can touch beside the path of
// its centre. The distance is how far the centre travels.
struct CastCase {
    const char* name;
    Vector2 origin;
    float radius;
    Vector2 direction;
    float distance;
    LayerMask mask;
    const char* hit;
    float hitDistance;
    Vector2 normal;
    Vector2 point;
};

class CircleCastTest : public testing::TestWithParam<CastCase> {};

TEST_P(CircleCastTest, ReportsTheFirstColliderTheCircleTouches) {
    const CastCase& c = GetParam();
    QueryScene scene;
    RaycastHit2D hit = Physics2D::CircleCast(scene.world, c.origin, c.radius, c.direction, c.distance, c.mask);
    ExpectHit(hit, c.hit, c.hitDistance, c.normal, c.point);
}

// The radius shortens the way: from y = 5 down to the zone's top at y = 1 is 4, less 0.5 gives
// 3.5. A circle that overlaps at the start reports distance 0, with a normal against the cast, or
// a zero normal when the cast has no direction.
INSTANTIATE_TEST_SUITE_P(
    Casts, CircleCastTest,
    testing::Values(
        CastCase{"DownOntoTheGround", {0, 2}, 0.5f, {0, -1}, 10, kAllLayers, "Ground", 2, {0, 1}, {0, -0.5f}},
        CastCase{"OntoTheTriggerCircle", {-5, 5}, 0.5f, {0, -1}, 10, LayerBit(kTrigger), "Zone", 3.5f, {0, 1}, {-5, 1}},
        CastCase{"ZeroLengthIsAnOverlapTest", {-4.5f, 0}, 0.1f, {0, 0}, 0, LayerBit(kTrigger), "Zone", 0, {0, 0},
                 {-4.5f, 0}},
        CastCase{"ZeroLengthMissesElsewhere", {-2, 0}, 0.1f, {0, 0}, 0, LayerBit(kTrigger), nullptr, 0, {}, {}},
        CastCase{"StartOverlappingHitsAtOnce", {4.2f, 0}, 0.5f, {1, 0}, 10, LayerBit(kObstacle), "Wall", 0, {-1, 0},
                 {4.5f, 0}}),
    [](const testing::TestParamInfo<CastCase>& info) { return std::string(info.param.name); });

TEST(CircleCastCornerTest, ACircleSweptAtACornerStopsWhereItTouchesIt) {
    QueryScene scene;
    // Straight down past the wall's top left corner (4.5, 2), offset 0.3 to its left.
    RaycastHit2D hit = Physics2D::CircleCast(scene.world, {4.2f, 4}, 0.5f, {0, -1}, 10, LayerBit(kObstacle));
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit.collider->gameObject().name, "Wall");
    float drop = 2 - std::sqrt(0.5f * 0.5f - 0.3f * 0.3f);  // centre height above the corner at contact: 0.4
    EXPECT_NEAR(hit.distance, drop, 1e-4f);
    EXPECT_NEAR(hit.point.x, 4.5f, 1e-4f);
    EXPECT_NEAR(hit.point.y, 2, 1e-4f);
    // The normal points from the corner to the circle's centre: (-0.3, 0.4) over the radius 0.5
    // gives (-0.6, 0.8).
    EXPECT_NEAR(hit.normal.x, -0.6f, 1e-4f);
    EXPECT_NEAR(hit.normal.y, 0.8f, 1e-4f);
}

std::vector<std::string> Names(const std::vector<Collider2D*>& found) {
    std::vector<std::string> names;
    for (Collider2D* c : found) names.push_back(c->gameObject().name);
    // Sorted so that the order of the query's results does not matter. Repeats stay in, so a
    // collider reported twice fails the comparison.
    std::sort(names.begin(), names.end());
    return names;
}

TEST(OverlapTest, FindsEveryColliderTouchingTheShapeInTheMask) {
    QueryScene scene;
    World& w = scene.world;
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(w, {0, 6}, 1.2f)), (std::vector<std::string>{"Bow", "Stern"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(w, {0, 6}, 0.4f)), std::vector<std::string>{});
    // The centre lies on the ground's top face and about 0.94 from the zone's centre, inside its
    // radius of 1.
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(w, {-4.2f, -0.5f}, 0.1f)), (std::vector<std::string>{"Ground", "Zone"}));
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(w, {-4.2f, -0.5f}, 0.1f, kAllLayers, QueryTriggers::Ignore)),
              std::vector<std::string>{"Ground"});
    EXPECT_EQ(Names(Physics2D::OverlapCircleAll(w, {-4.2f, -0.5f}, 0.1f, LayerBit(kTrigger))),
              std::vector<std::string>{"Zone"});
    Collider2D* first = Physics2D::OverlapCircle(w, {-5, 0}, 0.1f);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->gameObject().name, "Zone");
    EXPECT_EQ(Physics2D::OverlapCircle(w, {-2, 3}, 0.5f), nullptr);
}

TEST(OverlapTest, ABoxQueryTurnsWithItsAngle) {
    QueryScene scene;
    World& w = scene.world;
    // A thin bar between the two walls: upright it fits the gap, lying down it reaches both.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(w, {6.5f, 0}, {0.2f, 3}, 0, LayerBit(kObstacle))),
              std::vector<std::string>{});
    // The gap runs from x = 5.5 to 7.5. Turned by 90 degrees, the bar covers x = 5 to 8.
    EXPECT_EQ(Names(Physics2D::OverlapBoxAll(w, {6.5f, 0}, {0.2f, 3}, 90, LayerBit(kObstacle))),
              (std::vector<std::string>{"Wall", "WallBehind"}));
    EXPECT_NE(Physics2D::OverlapBox(w, {6.5f, 0}, {0.2f, 3}, 90, LayerBit(kObstacle)), nullptr);
}

TEST(OverlapTest, ObjectsMarkedForRemovalAreNotReported) {
    QueryScene scene;
    // No frame runs after Destroy, so the queries must leave the object out from the moment it is
    // marked.
    scene.world.Destroy(scene.world.Find("Zone"));
    EXPECT_EQ(Physics2D::OverlapCircle(scene.world, {-5, 0}, 0.1f), nullptr);
    EXPECT_FALSE(Physics2D::Raycast(scene.world, {0, 0}, {-1, 0}, 10, LayerBit(kTrigger)));
}

}  // namespace
}  // namespace dw::test
