/*
 * Checks the order in which a PlatformManager lays track segments, where it puts them, when it
 * removes them, and what it reports about bad scene data. A TrackDef describes a generator; Track
 * builds a play scene from it, and the generator lays one segment a frame until MaxPlatform are
 * standing. Segments are told apart by name, so a test runs some frames and compares Placed. The
 * load tests need no play: they spoil at most one setting of a manager and compare the message
 * from CheckLoaded.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "flow/PlatformManager.hpp"
#include "support/PlayScene.hpp"

namespace dw {
namespace {

using Names = std::vector<std::string>;
using ShowPlatformType = PlatformManager::ShowPlatformType;

using Groups = std::vector<std::pair<int, Names>>;  // numberOfLevelSpawn and the group's segments

// The tutorial comes first unless tutorialDone; then Order repeats the ordered list, OrderToRandom
// goes through it once, and Random, like an empty or used-up list, draws from the groups.
struct TrackDef {
    ShowPlatformType type;
    Names tutorials;
    Names ordered;
    Groups groups;
    bool tutorialDone = false;  // stored by an earlier run
    int maxPlatform = 40;       // high enough that no segment waits for a removal
    int groupLength = 0;        // units each group lays; 0 counts draws
};

TrackDef Def(ShowPlatformType type, Names tutorials, Names ordered, Groups groups, bool tutorialDone = false) {
    return {type, std::move(tutorials), std::move(ordered), std::move(groups), tutorialDone};
}
TrackDef Drawn(Groups groups, int maxPlatform) {
    return {ShowPlatformType::Random, {}, {}, std::move(groups), false, maxPlatform};
}
TrackDef Stretches(Names tutorials, Groups groups, int groupLength) {
    return {ShowPlatformType::Random, std::move(tutorials), {}, std::move(groups), false, 40, groupLength};
}

// An endless play scene whose generator lays bare named segments (one per
// frame) while the submarine stands still at the origin.
struct Track {
    // These stay above scene: its constructor runs Build, which sets them. Declared below it, they
    // would be reset to nullptr after Build had filled them in.
    PlatformManager* manager = nullptr;
    GameObject* spawnPoint = nullptr;
    test::PlayScene scene;

    explicit Track(const TrackDef& def, Vector3 at = {})
        : scene(GAMETYPE::ENDLESS, 0, [&](test::PlayScene& s) { Build(s, def, at); }) {}

    // Names of the live segments, left to right.
    Names Placed() const {
        const auto& children = manager->container()->transform().children();
        std::vector<Transform*> segments(children.begin(), children.end());
        std::sort(segments.begin(), segments.end(),
                  [](const Transform* a, const Transform* b) { return a->position().x < b->position().x; });
        Names names;
        for (const Transform* t : segments) {
            // A destroyed segment can still hang under the container, so it is skipped rather than
            // counted as live.
            if (!t->gameObject().destroyed()) names.push_back(t->gameObject().name);
        }
        return names;
    }
    GameObject* SegmentAt(float x) const {
        for (Transform* t : manager->container()->transform().children()) {
            // Exact comparison works because segments stand at whole multiples of 22, which a
            // float holds exactly. The result is null where none stands.
            if (t->position().x == x) return &t->gameObject();
        }
        return nullptr;
    }
    void PlayerTo(float x) { scene.player->transform().SetPosition({x, 0, 0}); }

private:
    void Build(test::PlayScene& s, const TrackDef& def, Vector3 at) {
        // Stored before the manager exists, as if an earlier run had finished the tutorial.
        if (def.tutorialDone) GlobalValue::CompleteTutorial(1);
        auto segments = [&](const Names& names) {
            std::vector<Ref<GameObject>> list;
            for (const std::string& n : names) list.emplace_back(s.world.CreateStagedObject(n));
            return list;
        };
        GameObject* o = s.world.CreateObject("Platform Manager");
        o->transform().SetPosition(at);
        spawnPoint = s.world.CreateObject("Spawn Point", o);
        // Off the origin on both axes, so a track that starts at 0 shows that the generator
        // doesn't simply take over this position.
        spawnPoint->transform().SetLocalPosition({5, 3, 0});
        manager = o->AddComponent<PlatformManager>();
        manager->showPlatformType = def.type;
        manager->SpawnPoint = &spawnPoint->transform();
        manager->MaxPlatform = def.maxPlatform;
        manager->groupLength = def.groupLength;
        manager->Tutorials = segments(def.tutorials);
        manager->listOrderPlatforms = segments(def.ordered);
        for (const auto& [count, names] : def.groups) {
            PlatformManager::PlatformContainer group;
            group.numberOfLevelSpawn = count;
            group.Platforms = segments(names);
            manager->Levels.push_back(std::move(group));
        }
    }
};

Names Repeat(const std::string& name, int times) { return Names(static_cast<std::size_t>(times), name); }
Names Join(Names a, const Names& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

struct SequenceCase {
    const char* name;
    TrackDef track;
    int frames;
    Names placed;
    int tutorialStored;  // "_isCompleteTutorial" afterwards
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class Sequence : public ::testing::TestWithParam<SequenceCase> {};

TEST_P(Sequence, PlacesTheSegmentsInTurn) {
    const SequenceCase& c = GetParam();
    Track track(c.track);
    track.scene.Frame(c.frames - 1);  // the scene's first frame placed one already
    EXPECT_EQ(track.Placed(), c.placed);
    EXPECT_EQ(GlobalValue::CompleteTutorial(), c.tutorialStored);
    // Four segments put the spawn point at 88. With none it must be at 0, although Build left it
    // at 5.
    const float end = 22.0f * static_cast<float>(c.placed.size());
    EXPECT_EQ(track.spawnPoint->transform().position().x, end) << "a step on for each segment placed, none otherwise";
}

const std::pair<int, Names> kGroupA{10, {"A"}};
using enum PlatformManager::ShowPlatformType;

// With a group length, units decide and draws don't: 44 units hold two segments of 22, so groups
// with 1, 1 and 9 draws lay two A, two B and then C without end. With 66 units the tutorial's T1
// uses the first 22, which leaves room for two A. Counted by draws, the last group goes on past
// its number: 22 frames give 10 A and then 12 B, although B's group says 5.
const SequenceCase kSequences[] = {
    {"ANewPlayerGetsTheTutorialFirst", Def(Random, {"T1", "T2"}, {}, {kGroupA}), 4, {"T1", "T2", "A", "A"}, 1},
    {"TheNextRunStartsWithRegularSegments", Def(Random, {"T1", "T2"}, {}, {kGroupA}, true), 3, {"A", "A", "A"}, 1},
    {"AnEmptyTutorialIsSkippedAndStoresNothing", Def(Random, {}, {}, {kGroupA}), 2, {"A", "A"}, 0},
    {"OrderRepeatsTheList", Def(Order, {}, {"O1", "O2", "O3"}, {kGroupA}), 5, {"O1", "O2", "O3", "O1", "O2"}, 0},
    {"OrderToRandomPlacesEachOnceThenDraws",
     Def(OrderToRandom, {}, {"O1", "O2", "O3"}, {kGroupA}),
     5,
     {"O1", "O2", "O3", "A", "A"},
     0},
    {"TheTutorialComesBeforeTheOrder", Def(Order, {"T1"}, {"O1", "O2"}, {}), 4, {"T1", "O1", "O2", "O1"}, 1},
    {"GroupsOfTenThenFiveAndTheLastForever", Def(Random, {}, {}, {kGroupA, {5, {"B"}}}), 22,
     Join(Repeat("A", 10), Repeat("B", 12)), 0},
    {"AnOrderedModeWithoutAListDraws", Def(Order, {}, {}, {kGroupA}), 2, {"A", "A"}, 0},
    {"AGroupWithoutSegmentsLastsNone", Def(Random, {}, {}, {{3, {}}, {5, {"B"}}}), 3, {"B", "B", "B"}, 0},
    {"NothingToPlacePlacesNothing", Def(OrderToRandom, {}, {}, {{3, {}}}), 3, {}, 0},
    {"TheTutorialAloneEndsTheTrack", Def(Random, {"T1"}, {}, {}), 3, {"T1"}, 1},
    // The endless seas: each group lays its stretch of track, whatever its draws, the tutorial's included.
    {"GroupsByLengthLayTheirStretchAndTheLastForever", Stretches({}, {{1, {"A"}}, {1, {"B"}}, {9, {"C"}}}, 44), 8,
     {"A", "A", "B", "B", "C", "C", "C", "C"}, 0},
    {"TheTutorialTakesPartOfTheFirstStretch", Stretches({"T1"}, {{1, {"A"}}, {1, {"B"}}}, 66), 5,
     {"T1", "A", "A", "B", "B"}, 1},
};

// The row's name becomes part of the test's name, so googletest needs it unique and made of
// letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(Tracks, Sequence, ::testing::ValuesIn(kSequences),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(PlatformManagerTest, DrawsAcrossTheGroupAndLaysSegmentsOneStepApartUnderTheContainer) {
    Track track(Drawn({{40, {"A", "B", "C"}}}, 40), {0, 2, 0});
    track.scene.Frame(29);
    Names placed = track.Placed();
    ASSERT_EQ(placed.size(), 30u);
    // Were the three drawn evenly, a given name would be missing from 30 draws with a chance of
    // (2/3)^30, about five in a million.
    for (const char* name : {"A", "B", "C"})
        EXPECT_NE(std::find(placed.begin(), placed.end(), name), placed.end()) << name;
    GameObject* container = track.manager->container();
    EXPECT_EQ(container->name, "Container");
    EXPECT_EQ(container->transform().position(), (Vector3{0, 2, 0})) << "at the generator";
    EXPECT_EQ(container->transform().parent(), nullptr);
    for (int i = 0; i < 30; ++i) {
        EXPECT_NE(track.SegmentAt(22.0f * static_cast<float>(i)), nullptr) << "segment " << i;
    }
    // The container stands at y 2, so a segment that took its height would be at 2 rather than 0.
    EXPECT_EQ(track.SegmentAt(0)->transform().position().y, 0) << "from the origin, whatever the generator's height";
}

TEST(PlatformManagerTest, KeepsMaxPlatformAndRemovesASegmentOnceThePlayerIsTwoStepsPastIt) {
    Track track(Drawn({kGroupA}, 4));
    track.scene.Frame(10);
    ASSERT_EQ(track.Placed().size(), 4u) << "at 0, 22, 44 and 66";
    Ref<GameObject> third = track.SegmentAt(44);  // reads empty once removed
    ASSERT_TRUE(third);
    // Two steps are 44 units, so at 88 the segments at 0 and 22 are past the limit and the one at
    // 44 is exactly on it. The limit is strict, so that one stays until the player moves on to
    // 88.01.
    track.PlayerTo(88);
    track.scene.Frame();
    EXPECT_TRUE(third) << "exactly two steps past it";
    EXPECT_EQ(track.Placed().size(), 2u) << "the two before it go";
    track.PlayerTo(88.01f);
    track.scene.Frame();
    EXPECT_FALSE(third);
    // With 44 gone, the four standing are 66, 88, 110 and 132: the track grows at its far end and
    // the gaps behind are not refilled.
    track.scene.Frame(3);
    EXPECT_EQ(track.Placed().size(), 4u) << "one new segment a frame until four are back";
    EXPECT_NE(track.SegmentAt(132), nullptr);
}

TEST(PlatformManagerTest, WithoutASubmarineNothingIsRemoved) {
    Track track(Drawn({kGroupA}, 4));
    // At 500 all four segments, the last at 66, would be far more than 44 units behind. The move
    // comes first because it goes through the player, which is then destroyed.
    track.PlayerTo(500);
    track.scene.world.Destroy(&track.scene.player->gameObject());
    track.scene.Frame(8);
    EXPECT_EQ(track.Placed().size(), 4u);
}

struct LoadCase {
    const char* name;
    // Changes the manager in place before CheckLoaded runs; a lambda without captures converts to
    // this pointer.
    void (*spoil)(PlatformManager&);
    const char* problem;
};
void PrintTo(const LoadCase& c, std::ostream* os) { *os << c.name; }

class Loaded : public ::testing::TestWithParam<LoadCase> {};

TEST_P(Loaded, NamesWhatTheSceneDataGotWrong) {
    World world;
    GameObject* segment = world.CreateStagedObject("Segment");
    auto* manager = world.CreateStagedObject("Platform Manager")->AddComponent<PlatformManager>();
    manager->SpawnPoint = &world.CreateStagedObject("Spawn Point")->transform();
    manager->Tutorials = {segment};
    manager->Levels.push_back({.numberOfLevelSpawn = 10, .Platforms = {segment, segment}});
    GetParam().spoil(*manager);
    EXPECT_EQ(manager->CheckLoaded(), GetParam().problem);
}

// Indexes in a message count from 0: Levels/0/Platforms/1 is the second entry of the first group.
INSTANTIATE_TEST_SUITE_P(Data, Loaded,
                         ::testing::Values(LoadCase{"Sound", [](PlatformManager&) {}, ""},
                                           LoadCase{"NoSpawnPoint", [](PlatformManager& m) { m.SpawnPoint = nullptr; },
                                                    "SpawnPoint: no spawn point is set"},
                                           LoadCase{"NoLength", [](PlatformManager& m) { m.step = 0; },
                                                    "step: a segment must be longer than 0 units, not 0"},
                                           LoadCase{"ANegativeGroupLength", [](PlatformManager& m) { m.groupLength = -22; },
                                                    "groupLength: expected 0 (groups by draws) or the units each group "
                                                    "lays, not -22"},
                                           LoadCase{"AnEmptyEntry",
                                                    [](PlatformManager& m) { m.Levels[0].Platforms[1] = nullptr; },
                                                    "Levels/0/Platforms/1: no segment template"}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
