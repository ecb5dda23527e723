#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "enemies/POS.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

class AudioSource;
class Submarine;

// A lane rocket: it flies out along its launch direction, may home on what
// its radar finds, then sweeps to a point of one of the boss's lanes near
// the camera and returns to the object that fired it, where it vanishes.
// Like every rocket it is only ever switched off, never deleted.
class RocketSpecial : public Behaviour, public ICanTakeDamage {
public:
    // Track: turned to the launch direction on its first frame; Normal: keeps its rotation.
    enum class Type { Track = 0, Normal = 1 };

    Type typeBullet = Type::Track;
    LayerMask targetLayer = 0;            // layers the radar finds and the rocket hits
    float speed = 1;                      // units per second; Init scales it once
    bool isUseRadar = true;               // search ahead for a target while flying straight
    float radarRadius = 3;                // units; the search circle's centre is this far ahead too
    float stopChasingPlayerDistance = 1;  // units: homing ends closer than this
    Ref<GameObject> ExplosionFX;          // template copied at what it hits
    int damageToGive = 100;               // health points handed to what it hits
    float destroyDistancePlayer = 7;      // units from the submarine past which it switches off
    AudioClip soundEngine;                // looping engine sound

    // State, read by the bot and tests.
    POS attackPos = POS::Up;
    bool isDetect = false;
    Ref<Transform> target;
    Vector2 direction;
    bool stopChasingTarget = false;
    float acc = 0;
    bool canGoBack = false;   // the lane point was reached: the rocket now returns
    Ref<GameObject> owner;    // what it returns to
    Ref<Submarine> ownerBoss;
    bool waiting = false;     // holds the rocket at its owner instead of switching it off

    static void Reflect(TypeBuilder<RocketSpecial>& t);

    // Right after the copy is made, before its first frame. canGoBack is not
    // kept: a lane rocket always visits its lane point before it returns.
    void Init(Vector2 direction, float acc, bool canGoBack, GameObject* goBackTo, POS attackPos, Submarine* owner);
    // Sends a returning rocket to its lane point again.
    void NextTarget();
    // The point of its lane it sweeps to: beside the camera, on the side behind the player.
    Vector2 LanePoint() const;

    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter2D(Collider2D& other) override;
    // Any damage switches it off.
    void TakeDamage(int damage, Vector2 force, GameObject* instigator) override;

private:
    void Search(float dt);
    void Home(float dt);
    void Return(float dt);
    void SweepToLane(float dt);
    void MoveTowards(Vector2 point, float step);
    void FaceTowards(Vector2 point);
    void SwitchOff();

    Ref<AudioSource> _soundEngine;
};

}  // namespace dw
