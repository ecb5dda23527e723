#pragma once
#include <string_view>

#include "audio/SoundManager.hpp"
#include "engine/audio/AudioSystem.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Rigidbody2D.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "player/GiveDamage.hpp"
#include "player/Rocket.hpp"
#include "support/PlayScene.hpp"

namespace dw::test {

// Layer numbers as content/project.json names them.
constexpr int kPlayerLayer = 6;
constexpr int kEnemyLayer = 7;
constexpr int kObstacleLayer = 9;
constexpr int kPickupLayer = 10;
constexpr int kProjectileLayer = 11;

// A play scene whose submarine is armed the way the submarine templates
// arm it: a tinted sprite, shield and god-mode visuals, a dash trigger, a
// muzzle and a rocket template; plus a sound manager on a real (dummy
// driver) audio system, so played effects can be counted.
class CombatScene {
public:
    AudioSystem* audio = nullptr;
    SpriteRenderer* image = nullptr;
    GameObject* shield = nullptr;
    GameObject* god = nullptr;
    GameObject* dashTrigger = nullptr;
    GameObject* muzzle = nullptr;
    GameObject* rocketTemplate = nullptr;
    GameObject* explosion = nullptr;  // the rocket's explosion template
    GameObject* poof = nullptr;       // what god mode leaves where it removes a dealer
    AudioClip tone;                   // long enough to still be playing when counted

    PlayScene scene;
    Player* player = scene.player;

    explicit CombatScene(GAMETYPE type = GAMETYPE::ENDLESS)
        : scene(type, 200, [this](PlayScene& s) { Arm(s); }) {}

    void Play() {
        scene.game->StartGame();
        scene.Frame();
    }
    void Frame(int frames = 1) { scene.Frame(frames); }
    void Seconds(float seconds) { scene.Seconds(seconds); }
    World& world() { return scene.world; }

    // Effects playing on the sound manager now.
    std::size_t Effects() const { return audio->Voices(*SoundManager::Instance->effectsSource()).size(); }
    // Live copies in the scene with this name (templates not counted).
    int Count(std::string_view name) const {
        int n = 0;
        for (GameObject* o : scene.world.roots()) n += !o->staged() && !o->destroyed() && o->activeSelf() && o->name == name;
        return n;
    }
    // A still trigger box on a layer, alive at once.
    GameObject* Box(std::string name, Vector2 at, Vector2 size, int layer) {
        GameObject* o = scene.world.CreateObject(std::move(name));
        o->layer = layer;
        o->transform().SetPosition(at);
        auto* box = o->AddComponent<BoxCollider2D>();
        box->isTrigger = true;
        box->size = size;
        return o;
    }

private:
    void Arm(PlayScene& s) {
        World& w = s.world;
        audio = &w.AddSystem<AudioSystem>(w);
        tone = AudioClip::Load("music.wav");
        w.CreateObject("Sound")->AddComponent<SoundManager>();

        GameObject* sub = &s.player->gameObject();
        sub->layer = kPlayerLayer;
        image = sub->AddComponent<SpriteRenderer>();
        shield = w.CreateStagedObject("Shield", sub);
        god = w.CreateStagedObject("God", sub);
        muzzle = w.CreateStagedObject("Muzzle", sub);
        muzzle->transform().SetLocalPosition({0.6f, 0});
        dashTrigger = w.CreateStagedObject("DashTrigger", sub);
        dashTrigger->layer = kPlayerLayer;
        dashTrigger->transform().SetLocalPosition({0.5f, 0});
        auto* ram = dashTrigger->AddComponent<BoxCollider2D>();
        ram->isTrigger = true;
        ram->size = {0.6f, 0.7f};
        dashTrigger->AddComponent<GiveDamage>()->damageOnce = true;

        explosion = w.CreateStagedObject("Explosion");
        poof = w.CreateStagedObject("Poof");
        rocketTemplate = w.CreateStagedObject("Rocket");
        rocketTemplate->layer = kProjectileLayer;
        auto* body = rocketTemplate->AddComponent<Rigidbody2D>();
        body->bodyType = RigidbodyType2D::Kinematic;
        auto* hull = rocketTemplate->AddComponent<BoxCollider2D>();
        hull->isTrigger = true;
        hull->size = {0.4f, 0.2f};
        auto* rocket = rocketTemplate->AddComponent<Rocket>();
        rocket->speed = 5;
        rocket->isUseRadar = false;
        rocket->targetLayer = LayerBit(kEnemyLayer) | LayerBit(kObstacleLayer);
        rocket->ExplosionFX = explosion;

        Player& p = *s.player;
        p.playerImage = image;
        p.blinkColor = Color::red();
        p.shieldObj = shield;
        p.godObj = god;
        p.godmodeDestroyFX = poof;
        p.doggeDamageTrigger = dashTrigger;
        p.shootPoint = muzzle;
        p.bullet = rocket;
        p.shootSound = p.soundDogge = tone;
    }
};

}  // namespace dw::test
