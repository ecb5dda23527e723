#pragma once
#include "engine/core/World.hpp"

namespace dw {

// The victory panel: when it first shows, it reveals the play's stars one
// by one with their sounds, then its buttons.
class Menu_Victory : public Behaviour {
public:
    Ref<GameObject> Menu;     // the panel's buttons
    Ref<GameObject> Restart;
    Ref<GameObject> Next;
    Ref<GameObject> Star1;    // the won-star pictures
    Ref<GameObject> Star2;
    Ref<GameObject> Star3;

    static void Reflect(TypeBuilder<Menu_Victory>& t);

    void Awake() override;
    void Start() override;

private:
    Routine RevealCo();
};

}  // namespace dw
