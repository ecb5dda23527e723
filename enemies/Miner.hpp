#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "engine/physics/LayerMask.hpp"
#include "engine/render/Sprite.hpp"
#include "player/ICanTakeDamage.hpp"

namespace dw {

class SpriteRenderer;

// A sea mine: its light blinks; it explodes, once, when something of its
// target layers touches it or when anything damages it, and the blast hurts
// every contract holder of those layers in reach, less the farther away,
// setting off the other mines it reaches.
class Miner : public Behaviour, public ICanTakeDamage {
public:
    Ref<SpriteRenderer> sprite;   // the mine's light
    bool blinking = true;         // the light blinks
    Sprite imageOn;               // the light on
    Sprite imageOff;              // the light off
    float delayOn = 0.8f;         // seconds the light stays off before it comes on
    float delayOff = 0.2f;        // seconds the light stays on before it goes off
    Ref<GameObject> ExplosionFX;  // template copied where the mine explodes
    AudioClip soundDestroy;       // played when the mine explodes
    Ref<Transform> circle100px;   // a circle one unit across, sized to the trigger on the first frame
    bool canMakeDamage = true;    // the blast hurts
    int damageFromCenter = 100;   // health points at the centre of the blast
    float radius = 5;             // units the blast reaches
    LayerMask targetLayer = 0;    // layers that set it off and that the blast hurts

    static void Reflect(TypeBuilder<Miner>& t);

    void Start() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Any call explodes the mine, once, whatever its arguments.
    void TakeDamage(int damage, Vector2 force, GameObject* instigator) override;
    // The blast: every contract holder of targetLayer within radius.
    void CheckDamage();
    // One step of the blinking, as the delayed call "UpdateImage".
    void UpdateImage();

    // The blast's damage at this distance from the centre, as a whole number.
    int DamageAt(float distance) const;
    bool IsImageOn() const { return isImageOn; }
    bool Exploded() const { return exploded; }

private:
    void ShowLight();

    bool isImageOn = false;
    bool exploded = false;  // set before the blast, so the blast cannot set this mine off again
    Color litColor;         // the light's tint as placed
};

}  // namespace dw
