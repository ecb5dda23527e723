#pragma once
#include <vector>

#include "engine/core/World.hpp"
#include "session/GAMETYPE.hpp"
#include "session/GameState.hpp"
#include "session/IListener.hpp"

namespace dw {

class Finish;
class LevelManager;
class Player;
class Submarine;

// Runs one play: swaps in the chosen submarine, copies the campaign level
// in, keeps the state, broadcasts its changes, scrolls the camera, measures
// the distance and settles the outcome with the progress store; every end
// of a play offers an interstitial.
class GameManager : public Behaviour {
public:
    // The controller of the current play scene; cleared when it is removed.
    static inline GameManager* Instance = nullptr;

    GAMETYPE gameType = GAMETYPE::CAMPAIGN;
    Ref<Transform> cameraMain;
    Ref<Finish> FinishObj;
    Ref<dw::Submarine> Submarine;  // the boss whose fight has started; set by the boss
    std::vector<Ref<IListener>> listeners;
    int MissionStarCollected = 0;  // stars picked up in this play
    int coinCollect = 0;           // coins picked up in this play
    Ref<LevelManager> levelManager;
    float beginX = 0;              // the player's x on the first frame: the zero of the distance
    bool countsAsLevel = true;     // false where the play is no campaign level (the tutorial): a win stores no level result

    static void Reflect(TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;
    void LateUpdate() override;
    void OnDestroy() override;

    dw::Player* Player() const { return player_.get(); }
    GameState State() const { return state_; }
    // Metres from where the player started, truncated toward zero.
    int Distance() const;

    void StartGame();
    void Gamepause();
    void UnPause();
    // Wins the play, once; a lost play is never turned into a win.
    void Victory();
    void GameOver();
    // One fixed step of the camera scroll.
    void CameraMove();
    void SetNewSubmarine();

private:
    void Broadcast(void (IListener::*operation)());
    void Report();
    void OfferNormalAd();
    void ShowInterstitial();

    Ref<dw::Player> player_;
    GameState state_ = GameState::Menu;
};

}  // namespace dw
