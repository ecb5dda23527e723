/*
 * Places marked spots in a menu scene and lets the physics step decide whether the submarine sets
 * them off. Each test begins a scene, stages its spots, runs a few frames, then reads back the
 * panel, the time scale, the unlock buttons and the stored flags. Those flags outlive the spot
 * that set them, so the order in which spots are made and frames are run decides what a test sees.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "flow/TutorialTrigger.hpp"
#include "support/MenuScene.hpp"

namespace dw {
namespace {

using test::MenuScene;
using test::MenuSceneDef;
using Kind = TutorialTrigger::TUTORIAL;

// A marked spot across the whole height at x; the submarine sits at the origin.
TutorialTrigger* Spot(MenuScene& s, Kind kind, float x) {
    World& w = s.scene.world;
    // The object is staged so that its box and kind are in place before Awaken. The spot checks
    // the stored flag for its kind as it wakes, so a kind assigned after that would come too late.
    GameObject* o = w.CreateStagedObject("Spot");
    o->transform().SetPosition({x, 0});
    auto* box = o->AddComponent<BoxCollider2D>();
    box->isTrigger = true;
    // The box is 0.4 wide, so a spot at 0.3 spans 0.1 to 0.5 and lies over the hull at the origin,
    // while one at 4 spans 3.8 to 4.2 and is out of its reach.
    box->size = {0.4f, 12};
    auto* spot = o->AddComponent<TutorialTrigger>();
    spot->tutorial = kind;
    w.Awaken(*o);
    return spot;
}

struct KindCase {
    const char* name;
    Kind kind;
    const char* prompt;  // the panel it shows
    bool shoot;          // the shoot button comes with it
    bool dash;
};
// GoogleTest finds this by the argument's type and prints the case by name; without it a failure
// would dump the struct's raw bytes.
void PrintTo(const KindCase& c, std::ostream* os) { *os << c.name; }

class TutorialPrompt : public ::testing::TestWithParam<KindCase> {};

TEST_P(TutorialPrompt, ShowsOnceForANewPlayerAndUnlocksItsButtonForGood) {
    const KindCase& c = GetParam();
    MenuScene first;
    first.Begin();
    // Both buttons must start off, or the checks after the prompt could not tell an unlock from a
    // button that was there all along.
    EXPECT_FALSE(first.butShoot->activeSelf());
    EXPECT_FALSE(first.butDash->activeSelf());
    TutorialTrigger* spot = Spot(first, c.kind, 0.3f);
    first.Frame(3);
    EXPECT_EQ(first.Shown(), std::string("HUD+") + c.prompt);
    EXPECT_EQ(first.timeScale(), 0);
    // The flag is set while the prompt is still open, so a player who quits before closing it has
    // still been shown it.
    EXPECT_TRUE(TutorialTrigger::Shown(c.kind)) << "stored at once";
    EXPECT_FALSE(spot->gameObject().activeSelf());
    EXPECT_EQ(first.butShoot->activeSelf(), c.shoot);
    EXPECT_EQ(first.butDash->activeSelf(), c.dash);
    first.menu->HideTutorial();
    first.Frame(3);
    EXPECT_EQ(first.Shown(), "HUD");
    EXPECT_EQ(first.timeScale(), 1);
    EXPECT_EQ(first.butShoot->activeSelf(), c.shoot) << "the button stays for the rest of the play";
    // No frame runs between making this spot and reading its state, so it has to switch itself off
    // while it is being awakened.
    EXPECT_FALSE(Spot(first, c.kind, 0.3f)->gameObject().activeSelf()) << "a spot made once it was shown is off";

    // A later play reads the stored flag.
    MenuSceneDef def;
    // For Move both flags stay false, so neither button may be there at the start of the later
    // play.
    def.shownShoot = c.kind == Kind::Shoot;
    def.shownDash = c.kind == Kind::Dash;
    MenuScene later(def);
    EXPECT_EQ(later.butShoot->activeSelf(), c.shoot) << "there from the start";
    EXPECT_EQ(later.butDash->activeSelf(), c.dash);
    later.Begin();
    // Move has no button to check at the start, so its flag is stored here. It has to come before
    // Spot, which reads it on waking.
    if (c.kind == Kind::Move) GlobalValue::TutoriaMove(true);
    EXPECT_FALSE(Spot(later, c.kind, 0.3f)->gameObject().activeSelf());
    later.Frame(3);
    EXPECT_EQ(later.Shown(), "HUD");
    EXPECT_EQ(later.timeScale(), 1);
}

const KindCase kKinds[] = {
    {"Move", Kind::Move, "Tutorial Move", false, false},
    {"Shoot", Kind::Shoot, "Tutorial Shoot", true, false},
    {"Dash", Kind::Dash, "Tutorial Dash", false, true},
};

INSTANTIATE_TEST_SUITE_P(Kinds, TutorialPrompt, ::testing::ValuesIn(kKinds),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(TutorialTriggerTest, OnlyTheSubmarineItselfSetsItOff) {
    MenuScene s;
    s.Begin();
    World& w = s.scene.world;
    // The hull ends at x 0.5; a collider of its own ahead of it (as the dash trigger is) reaches 2.
    GameObject* nose = w.CreateObject("Nose", &s.player()->gameObject());
    // The nose is a child of the player, centred at 1.5 and 1 wide, so it spans 1 to 2. The spot
    // at 1.8 spans 1.6 to 2: it meets the nose and stays clear of the hull.
    nose->transform().SetLocalPosition({1.5f, 0});
    auto* noseBox = nose->AddComponent<BoxCollider2D>();
    noseBox->isTrigger = true;
    noseBox->size = {1, 0.5f};
    GameObject* rocket = w.CreateObject("Rocket");
    rocket->transform().SetPosition({6, 0});
    // The body makes the rocket a moving object in its own right, resting right on the Dash spot
    // at 6, so the overlap is there and is turned down for what it belongs to.
    rocket->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
    auto* hull = rocket->AddComponent<BoxCollider2D>();
    hull->isTrigger = true;
    hull->size = {0.4f, 0.2f};
    TutorialTrigger* byNose = Spot(s, Kind::Shoot, 1.8f);
    TutorialTrigger* byRocket = Spot(s, Kind::Dash, 6);
    s.Frame(5);
    EXPECT_EQ(s.Shown(), "HUD");
    EXPECT_TRUE(byNose->gameObject().activeSelf());
    EXPECT_TRUE(byRocket->gameObject().activeSelf());
    EXPECT_FALSE(GlobalValue::TutorialShoot());
    EXPECT_FALSE(GlobalValue::TutorialDash());
}

TEST(TutorialTriggerTest, TwoSpotsOfAKindInOnePlayBothPrompt) {
    MenuScene s;
    s.Begin();
    TutorialTrigger* near = Spot(s, Kind::Dash, 0.3f);
    // Both spots must wake before the first frame. Made after the near one had prompted, this one
    // would find the Dash flag stored and be off from the start.
    TutorialTrigger* far = Spot(s, Kind::Dash, 4);
    s.Frame(3);
    ASSERT_EQ(s.Shown(), "HUD+Tutorial Dash");
    s.menu->HideTutorial();
    s.player()->transform().SetPosition({4, 0});
    s.Frame(3);
    EXPECT_EQ(s.Shown(), "HUD+Tutorial Dash") << "both were armed when the play began";
    EXPECT_EQ(s.timeScale(), 0);
    EXPECT_FALSE(near->gameObject().activeSelf());
    EXPECT_FALSE(far->gameObject().activeSelf());
}

}  // namespace
}  // namespace dw
