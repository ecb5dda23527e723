#pragma once
#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"

namespace dw {

// A panel of six lane signs, three for each facing of the player; a
// warning lights the sign of one lane for a second, with a sound.
class WarningRocketSpecial : public Behaviour {
public:
    // The panel of the current scene, from its first frame; cleared when it is removed.
    static inline WarningRocketSpecial* Instance = nullptr;

    Ref<GameObject> Up;       // signs while the player faces right
    Ref<GameObject> Middle;
    Ref<GameObject> Down;
    Ref<GameObject> UpR;      // signs while the player faces left
    Ref<GameObject> MiddleR;
    Ref<GameObject> DownR;
    AudioClip sound;          // played with every warning

    static void Reflect(TypeBuilder<WarningRocketSpecial>& t);

    void Start() override;
    void OnDestroy() override;

    // Lights the sign of lane pos (0 Up, 1 Middle, 2 Down) for the player's
    // facing and hides the others; every sign goes out a second later.
    void ShowWarning(int pos);
    Routine ShowWarningCo();

private:
    void HideAll();
};

}  // namespace dw
