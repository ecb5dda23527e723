#pragma once
#include "engine/core/World.hpp"

namespace dw {

// Marks a spot where a new player learns a control: the submarine's first
// visit freezes the game with that control's prompt and stores, for good,
// that the prompt has been shown. A trigger whose prompt was already shown
// switches itself off as it is created.
class TutorialTrigger : public Behaviour {
public:
    enum class TUTORIAL { Shoot = 0, Dash = 1, Move = 2 };

    TUTORIAL tutorial = TUTORIAL::Shoot;  // which prompt this spot shows

    static void Reflect(TypeBuilder<TutorialTrigger>& t);

    void Awake() override;
    void OnTriggerEnter2D(Collider2D& other) override;

    // Whether this kind's prompt has been shown to the player.
    static bool Shown(TUTORIAL kind);

private:
    bool isWorked = false;
};

}  // namespace dw
