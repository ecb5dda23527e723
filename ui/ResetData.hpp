#pragma once
#include "engine/core/World.hpp"

namespace dw {

class ConfirmDialog;
class SoundManager;

// Two buttons that wipe progress, each after the player confirms: Reset
// closes every level but the first (coins, stars and submarines stay);
// ResetGame deletes every stored key and reloads the scene.
class ResetData : public Behaviour {
public:
    Ref<ConfirmDialog> confirm;  // asks first; without one nothing is wiped

    static void Reflect(TypeBuilder<ResetData>& t);

    void Start() override;

    void Reset();
    void ResetGame();

private:
    void Ask(const char* question, void (ResetData::*wipe)());
    void ResetLevels();
    void DeleteEverything();

    Ref<SoundManager> soundManager;
};

}  // namespace dw
