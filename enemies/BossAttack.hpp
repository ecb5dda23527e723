#pragma once
#include "enemies/AttackOrder.hpp"
#include "enemies/POS.hpp"
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class Submarine;

// One of a boss's own attacks beyond its beam and volleys: a component on
// the boss's object through which the boss's attack orders of its kind
// strike at their scripted lanes. Every strike shows its tell (a sign and a
// sound) tellSeconds before it can hurt.
class BossAttack : public Behaviour {
public:
    float tellSeconds = 0.8f;  // seconds from the tell to the first moment the strike can hurt
    Ref<GameObject> tell;      // shown while the strike is announced
    AudioClip soundTell;       // played with the tell
    AudioClip soundStrike;     // played as the strike begins to hurt

    // The attack orders' kind this component answers.
    virtual AttackType Kind() const = 0;
    // Starts a strike at lane with the order's settings; the boss calls it only while none runs.
    virtual void Strike(Submarine& boss, const AttackOrder& order, POS lane) = 0;
    // A strike is running, from its tell to its end.
    virtual bool Striking() const = 0;
    // Takes a hit meant for the boss in its place (a shield): the boss then ignores it.
    virtual bool Absorbs(GameObject* instigator);
    // Ends a running strike at once, leaving nothing of it that hurts.
    virtual void Cancel() = 0;

    void OnDisable() override;

protected:
    template <class T>
    static void ReflectTell(TypeBuilder<T>& t) {
        t.Field("tellSeconds", &T::tellSeconds)
            .Field("tell", &T::tell)
            .Field("soundTell", &T::soundTell)
            .Field("soundStrike", &T::soundStrike);
    }
    void ShowTell(bool shown);
    // Heard from where the boss is on screen, as the game's other effects are.
    void PlayFromBoss(const AudioClip& clip) const;
    // Plays the tell's sound and marks it for players who cannot hear it, from
    // `where` (the lane it strikes) or, without one, from the boss.
    void PlayTell(const GameObject* where = nullptr);
};

}  // namespace dw
