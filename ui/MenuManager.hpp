#pragma once
#include "engine/core/World.hpp"
#include "flow/IListener.hpp"

namespace dw {

class Text;

// The interface layer of a play scene: shows the start panel for a second
// of game time, then the heads-up display, and starts the play.
class MenuManager : public Behaviour, public IListener {
public:
    static inline MenuManager* Instance = nullptr;

    Ref<GameObject> StartUI;  // start panel
    Ref<GameObject> UI;       // heads-up display group
    Ref<Text> levelTxt;       // the level title on the start panel

    static void Reflect(TypeBuilder<MenuManager>& t);

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

    void IPlay() override {}
    void ISuccess() override {}
    void IPause() override {}
    void IUnPause() override {}
    void IGameOver() override {}
    void IOnRespawn() override {}
    void IOnStopMovingOn() override {}
    void IOnStopMovingOff() override {}

private:
    Routine StartCo();
};

}  // namespace dw
