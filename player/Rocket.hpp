#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

class AudioSource;

// A projectile copied from a template by its launcher, which then calls
// Init. It flies along its facing; with its radar on it searches a circle
// ahead, homes onto what it finds, and it may return to its launcher. The
// first contract holder of its target layers it touches takes its damage.
// Rockets are only ever switched off, never deleted.
class Rocket : public Behaviour, public ICanTakeDamage {
public:
    // Track: turned to the launch direction on its first frame; Normal: keeps its rotation.
    enum class Type { Track = 0, Normal = 1 };

    Type typeBullet = Type::Track;
    LayerMask targetLayer = 0;              // layers it detects and hits
    float speed = 1;                        // units per second; Init scales it once
    bool isUseRadar = true;                 // search ahead for a target
    float radarRadius = 3;                  // units; the search circle's centre is this far ahead too
    float stopChasingPlayerDistance = 1;    // units: homing ends closer than this
    Ref<GameObject> ExplosionFX;            // template copied at what it hits
    AudioClip soundExplosion;               // kept for the templates; the explosion effect brings its own sound
    int damageToGive = 100;                 // health points handed to what it hits
    float destroyDistancePlayer = 7;        // units from the submarine past which it switches off
    AudioClip soundEngine;                  // looping engine sound

    bool isDetect = false;
    Ref<GameObject> target;
    Vector2 direction;
    bool stopChasingTarget = false;
    float acc = 0;
    bool canGoBack = false;
    Ref<GameObject> gobackToThis;

    static void Reflect(TypeBuilder<Rocket>& t);

    // Right after the copy is made, before its first frame.
    void Init(Vector2 _direction, float _acc, bool _canGoBack, GameObject* _goBackTo, bool useRadar);
    // The delayed call "GoBack".
    void GoBack() { canGoBack = true; }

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
    void Forward(float dt);
    void FaceTowards(Vector2 point);
    void SwitchOff();

    Ref<AudioSource> _soundEngine;
};

}  // namespace dw
