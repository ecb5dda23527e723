#pragma once
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

class LaserTrap;

// A laser trap field: once started by its trigger it rides along with the
// camera and, every cycle, picks a random handful of its traps, warns with
// them for a while, fires their bolts for a moment and puts them out.
class LaserController : public Behaviour {
public:
    AudioClip warningSound;                 // played once per picked trap as its warning shows
    AudioClip laserSound;                   // played once per picked trap as its bolt fires
    int maxLightning = 2;                   // most traps fired together; each cycle fires 1..this (at most every trap)
    std::vector<Ref<GameObject>> Traps;     // hidden until the field starts
    std::vector<Ref<LaserTrap>> trapGroup;  // the traps the field drives
    float timeLightning = 0.3f;             // seconds a bolt stays live

    static void Reflect(TypeBuilder<LaserController>& t);

    void Start() override;
    void Update() override;

    // Starts the field, once: shows the traps, slides them in, starts the cycles.
    void Working();
    // Ends the field for good: no more cycles, bolts out, emitters slide away.
    void Stop();
    // Fills the pick with numberGet distinct traps of trapGroup, in random order.
    void GetRandomLaserTrap(int numberGet);
    Routine WorkingCo(float delay);

    bool IsWorking() const { return isWorking; }
    // Game time at which this cycle's warned traps fire (or last fired).
    double StrikeTime() const { return strikeAt; }
    // This cycle's traps, in pick order (a trap removed since reads empty).
    const std::vector<Ref<LaserTrap>>& Picked() const { return listPickedLaserTrap; }

private:
    bool isWorking = false;
    double strikeAt = 0;
    std::vector<Ref<LaserTrap>> listAllLaserTrap;
    std::vector<Ref<LaserTrap>> listPickedLaserTrap;
};

}  // namespace dw
