#pragma once
#include <functional>
#include <vector>

#include "enemies/LaserBeam.hpp"
#include "enemies/Submarine.hpp"
#include "engine/render/Animator.hpp"
#include "scenery/FlashingSetting.hpp"
#include "support/CombatScene.hpp"

namespace dw::test {

// A campaign play scene with a boss built the way its template builds it:
// a body sprite, a hit box on "Enemy", side warning signs, a fire point, a
// beam holder with the shipped beam animation and its damage zone, and an
// enemy rocket template in each attack order that names none, and the
// shipped animations of the boss and its beam. The tune callback changes
// the boss before it comes to life. Unless told otherwise the play has
// started; the boss waits for Play. Frames are 1/60 s.
class BossScene {
public:
    CombatScene combat{GAMETYPE::CAMPAIGN};
    World& world = combat.world();
    Submarine* boss = nullptr;
    SpriteRenderer* body = nullptr;
    Animator* bodyAnimation = nullptr;
    GameObject* warningL = nullptr;
    GameObject* warningR = nullptr;
    GameObject* beamHolder = nullptr;
    LaserBeam* beam = nullptr;
    GameObject* zone = nullptr;
    GameObject* wreck = nullptr;        // the death effect template
    GameObject* enemyRocket = nullptr;  // the volleys' rocket template

    explicit BossScene(const std::function<void(Submarine&)>& tune = nullptr, bool start = true) {
        enemyRocket = world.CreateStagedObject("Enemy Rocket");
        enemyRocket->layer = kProjectileLayer;
        enemyRocket->AddComponent<Rigidbody2D>()->bodyType = RigidbodyType2D::Kinematic;
        auto* hull = enemyRocket->AddComponent<BoxCollider2D>();
        hull->isTrigger = true;
        hull->size = {0.4f, 0.15f};
        auto* rocket = enemyRocket->AddComponent<Rocket>();
        rocket->speed = 4;
        rocket->targetLayer = LayerBit(kPlayerLayer);
        rocket->damageToGive = 30;
        rocket->destroyDistancePlayer = 30;
        wreck = world.CreateStagedObject("Wreck");

        GameObject* root = world.CreateStagedObject("Boss");
        root->layer = kEnemyLayer;
        root->transform().SetPosition({20, 0});
        body = root->AddComponent<SpriteRenderer>();
        bodyAnimation = root->AddComponent<Animator>();
        bodyAnimation->controller = *AnimatorController::FromText("boss_hermit.anim.json");
        auto* box = root->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = {2.8f, 1};
        boss = root->AddComponent<Submarine>();
        warningL = world.CreateStagedObject("Warning L", root);
        warningR = world.CreateStagedObject("Warning R", root);
        GameObject* fire = world.CreateStagedObject("Fire Point", root);
        fire->transform().SetLocalPosition({-1.5f, 0});
        beamHolder = world.CreateStagedObject("Beam Holder", root);
        GameObject* beamObject = world.CreateStagedObject("Beam", beamHolder);
        beamObject->transform().SetLocalPosition({-9, 0});
        beamObject->AddComponent<SpriteRenderer>();
        auto* animation = beamObject->AddComponent<Animator>();
        animation->controller = *AnimatorController::FromText("hermit_beam.anim.json");
        beamObject->AddComponent<FlashingSetting>();
        beam = beamObject->AddComponent<LaserBeam>();
        zone = world.CreateStagedObject("Damage", beamObject);
        auto* zoneBox = zone->AddComponent<BoxCollider2D>();
        zoneBox->isTrigger = true;
        zoneBox->size = {15, 0.4f};
        zone->AddComponent<GiveDamage>()->Damage = 35;
        beam->damageZone = zone;

        boss->spriteRen = boss->imageSprite = body;
        boss->blinkColor = Color::red();
        boss->WarningL = warningL;
        boss->WarningR = warningR;
        boss->firePoint = &fire->transform();
        boss->Laser = animation;
        boss->LaserContainer = beamHolder;
        boss->dieFX = wreck;
        boss->soundWarning = boss->soundAttackRocket = boss->laserSound = boss->soundHit = combat.tone;
        if (tune) tune(*boss);
        for (AttackOrder& order : boss->attackOrders) {
            if (!order.Rocket) order.Rocket = rocket;
        }
        world.Awaken(*root);
        if (start) combat.Play();
    }

    // An attack order striking at these lanes.
    static AttackOrder Order(AttackType type, std::vector<POS> lanes, float attackTime = 100) {
        AttackOrder order;
        order.attackType = type;
        order.attackTime = attackTime;
        for (POS lane : lanes) order.AttackPosition.push_back({lane});
        return order;
    }

    void Frame(int frames = 1) { combat.Frame(frames); }
    void Seconds(float seconds) { combat.Seconds(seconds); }
    float CameraX() const { return combat.scene.CameraX(); }
    // Copies of the volleys' rocket template flying now.
    int RocketsInFlight() const { return combat.Count("Enemy Rocket"); }
};

}  // namespace dw::test
