/*
 * Puts hazards that wait for the submarine into a small combat scene and plays frames to see when
 * they wake, drop rocks or burn. The fixtures build their objects staged, fill in the fields and
 * only then awaken them, so the components start with their links set. The tests move the
 * submarine in or out of an area, let time pass and read the objects' state, often just before and
 * just after a change is due.
 */
#include <gtest/gtest.h>

#include "enemies/FlameFire.hpp"
#include "enemies/MonsterTriggerHelper.hpp"
#include "enemies/RotateAround.hpp"
#include "enemies/TriggerObstacles.hpp"
#include "engine/render/Animator.hpp"
#include "support/CombatScene.hpp"

namespace dw {
namespace {

// The submarine sits at the origin; a trigger area to its right is entered by moving it there.
struct Triggers : ::testing::Test {
    test::CombatScene s;
    // The jump crosses nothing on its way. The two frames leave time to notice the contact and act
    // on it: after them a woken target has already turned.
    void Enter(Vector2 at) {
        s.player->transform().SetPosition(at);
        s.Frame(2);
    }
    void Leave() {
        s.player->transform().SetPosition({-20, 0});
        s.Frame(2);
    }
};

struct Waking : Triggers {
    GameObject* target = nullptr;
    RotateAround* spin = nullptr;
    TriggerObstacles* trigger = nullptr;

    // The target is set before the awakening, since a trigger that starts without one removes
    // itself. The area is 1 wide around x = 4, so it spans 3.5 to 4.5 and leaves the origin
    // outside. The last frame lets the trigger put its target to sleep.
    void Make(bool hide, bool move) {
        World& w = s.world();
        target = w.CreateStagedObject("Target");
        target->transform().SetPosition({8, 0, 5});
        spin = target->AddComponent<RotateAround>();
        target->AddComponent<SpriteRenderer>();
        GameObject* area = w.CreateStagedObject("Area");
        area->transform().SetPosition({4, 0});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1, 10};
        trigger = area->AddComponent<TriggerObstacles>();
        trigger->target = target;
        trigger->disableTargetOnStart = hide;
        trigger->moveObject = move;
        w.Awaken(std::vector<GameObject*>{target, area});
        s.Frame();
    }
};

TEST_F(Waking, WithoutATargetTheTriggerRemovesItself) {
    GameObject* area = s.Box("Area", {4, 0}, {1, 10}, 0);
    Ref<GameObject> ref = area;
    area->AddComponent<TriggerObstacles>();
    s.Frame();
    EXPECT_FALSE(ref);
}

TEST_F(Waking, AVisibleTargetSleepsUntilTheSubmarineArrivesAndWakesOnce) {
    Make(false, false);
    EXPECT_TRUE(target->activeSelf());
    EXPECT_FALSE(spin->enabled());
    EXPECT_TRUE(target->GetComponent<SpriteRenderer>()->enabled()) << "still drawn";
    s.Frame(10);
    EXPECT_FLOAT_EQ(target->transform().rotation(), 0) << "motionless";

    GameObject* rocket = s.world().Instantiate(*s.rocketTemplate, Vector3{4, 0}, 0);
    rocket->GetComponent<Rocket>()->Init(Vector2::right(), 0, false, nullptr, false);
    s.Frame(2);
    EXPECT_FALSE(trigger->IsWorked()) << "only the submarine wakes it";

    Enter({4, 0});
    EXPECT_TRUE(spin->enabled());
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    EXPECT_LT(target->transform().rotation(), 0);
}

TEST_F(Waking, AHiddenTargetShowsAndSlidesItsOffsetInHalfASecond) {
    Make(true, true);
    EXPECT_FALSE(target->activeSelf());
    Enter({4, 0});
    EXPECT_TRUE(target->activeSelf());
    EXPECT_TRUE(trigger->gameObject().activeSelf()) << "still sliding";
    // Two units in 0.5 s is 4 a second: 0.25 s gives 1 unit, and the frames already played in
    // Enter add about 0.1. Another 0.3 s passes the end, where the position must be exact, without
    // overshoot.
    s.Seconds(0.25f);
    EXPECT_NEAR(target->transform().position().y, 1.1f, 0.1f);
    s.Seconds(0.3f);
    EXPECT_EQ(target->transform().position(), Vector3(8, 2, 0)) << "two units up, at depth 0";
    EXPECT_FALSE(trigger->gameObject().activeSelf());
    Leave();
    Enter({4, 0});
    EXPECT_EQ(target->transform().position(), Vector3(8, 2, 0)) << "it fires once";
}

struct Monsters : Triggers {
    std::vector<GameObject*> monsters;
    std::vector<Rigidbody2D*> bodies;
    MonsterTriggerHelper* helper = nullptr;

    void Make() {
        World& w = s.world();
        std::vector<GameObject*> roots;
        GameObject* area = w.CreateStagedObject("Area");
        area->transform().SetPosition({4, 0});
        auto* box = area->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1, 10};
        helper = area->AddComponent<MonsterTriggerHelper>();
        roots.push_back(area);
        for (int i = 0; i < 2; ++i) {
            monsters.push_back(w.CreateStagedObject("Monster"));
            helper->Monsters.emplace_back(monsters.back());
            roots.push_back(monsters.back());
        }
        helper->Monsters.emplace_back(nullptr);
        for (int i = 0; i < 3; ++i) {
            GameObject* o = w.CreateStagedObject("Rock");
            o->transform().SetPosition({10.0f + i, 4});
            bodies.push_back(o->AddComponent<Rigidbody2D>());
            helper->rigidbodyObjs.emplace_back(bodies.back());
            if (i == 0) helper->rigidbodyObjs.emplace_back(nullptr);  // skipped without a wait
            roots.push_back(o);
        }
        // No frame is played here, unlike in the waking fixture: the tests need to see the first
        // tenth of a second, before the monsters are hidden.
        w.Awaken(roots);
    }
    int Shown() const {
        int n = 0;
        for (GameObject* m : monsters) n += m->activeSelf();
        return n;
    }
    int Released() const {
        int n = 0;
        for (Rigidbody2D* b : bodies) n += !b->isKinematic();
        return n;
    }
};

TEST_F(Monsters, AreHiddenAndHeldUntilTheSubmarineEntersThenReleasedOneAfterAnother) {
    Make();
    s.Frame();
    EXPECT_EQ(Released(), 0);
    EXPECT_EQ(Shown(), 2) << "hidden only a tenth of a second after the start";
    s.Seconds(0.15f);
    EXPECT_EQ(Shown(), 0);
    const float y = bodies[2]->transform().position().y;
    s.Seconds(1);
    EXPECT_FLOAT_EQ(bodies[2]->transform().position().y, y) << "held in place";

    // Moved by hand with a single frame instead of through Enter, so that counting starts at the
    // entry itself: one rock at once, two after 0.1 s, three after 0.2 s. A wait spent on the
    // empty entry behind the first rock would delay the second.
    s.player->transform().SetPosition({4, 0});
    s.world().Frame(1.0f / 60);
    EXPECT_EQ(Shown(), 2);
    EXPECT_EQ(Released(), 1);
    s.Seconds(0.1f);
    EXPECT_EQ(Released(), 2);
    s.Seconds(0.1f);
    EXPECT_EQ(Released(), 3);
    EXPECT_LT(bodies[0]->transform().position().y, 4) << "falling";
}

// The hiding is timed from the start and an entry does not cancel it. Staying inside brings
// nothing back; that takes a new entry, hence Leave before Enter.
TEST_F(Monsters, AnEntryInTheFirstTenthIsUndoneByTheHiding) {
    Make();
    s.player->transform().SetPosition({4, 0});
    s.Frame(2);
    EXPECT_EQ(Shown(), 2);
    s.Seconds(0.2f);
    EXPECT_EQ(Shown(), 0);
    Leave();
    Enter({4, 0});
    EXPECT_EQ(Shown(), 2) << "every entry shows them again";
}

struct Flames : Triggers {
    FlameFire* flame = nullptr;
    Animator* anim = nullptr;

    FlameFire* Make(float delay, float fireRate) {
        GameObject* o = s.world().CreateStagedObject("Flame");
        o->transform().SetPosition({0, 0});
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {1, 3};
        anim = o->AddComponent<Animator>();
        flame = o->AddComponent<FlameFire>();
        flame->delay = delay;
        flame->fireRate = fireRate;
        flame->damageToPlayer = 10;
        s.world().Awaken(*o);
        return flame;
    }
};

TEST_F(Flames, BurnTheSubmarineInsideOncePerBurst) {
    // Shorter than the second between bursts. Four bursts of 10 take the health from 100 to 60; a
    // second hit within one burst would leave less.
    s.player->blinkingTime = 0.4f;
    Make(0, 1);
    s.Seconds(3.5f);
    EXPECT_FLOAT_EQ(s.player->currentHealth, 60) << "bursts at 0, 1, 2 and 3 s";
    EXPECT_FALSE(flame->IsFiring()) << "spent by the hit";
}

TEST_F(Flames, ABurstThatDiedDownHurtsNobodyEnteringLater) {
    s.player->transform().SetPosition({-20, 0});
    Make(0, 3);
    s.Seconds(0.5f);
    EXPECT_TRUE(flame->IsFiring());
    // Ends the burst by hand, as nobody was there to be hit. The next is due at 3 s and the test
    // ends at about 1.5 s, so damage could only come from the dead burst.
    flame->Stopped();
    Enter({0, 0});
    s.Seconds(1);
    EXPECT_FLOAT_EQ(s.player->currentHealth, 100);
}

TEST_F(Flames, TheFirstBurstWaitsOutTheDelayAndADisabledFlameRestartsFromIt) {
    s.player->transform().SetPosition({-20, 0});
    Make(1.5f, 3);
    s.Seconds(1.4f);
    EXPECT_FALSE(flame->IsFiring());
    s.Seconds(0.2f);
    EXPECT_TRUE(flame->IsFiring());
    flame->Stopped();
    // The 3 s spent inactive do not count: once switched back on, the flame is silent at 1.4 s and
    // fires by 1.6 s, as at the first start.
    flame->gameObject().SetActive(false);
    EXPECT_FALSE(anim->enabled());
    s.Seconds(3);
    flame->gameObject().SetActive(true);
    EXPECT_TRUE(anim->enabled());
    s.Seconds(1.4f);
    EXPECT_FALSE(flame->IsFiring());
    s.Seconds(0.2f);
    EXPECT_TRUE(flame->IsFiring());
}

}  // namespace
}  // namespace dw
