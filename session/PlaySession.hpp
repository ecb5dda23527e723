#pragma once
#include <string_view>

#include "engine/core/World.hpp"
#include "session/GAMETYPE.hpp"
#include "session/GameState.hpp"

namespace dw {

class LevelManager;
class PlayDirector;
class Player;
class Submarine;

// The record of the play that runs, for every part of it to read: what kind
// of play it is and how it stands, the player's submarine, the camera and the
// gate, the boss whose fight has started, and the coins and stars picked up.
// What a part asks of the play (start it, win it, lose it) it asks here, and
// the director that owns the record (GameManager) answers at once. The player
// and the boss live on floors above this one: named here, never included.
class PlaySession {
public:
    // The record of the running play scene; null while none runs.
    static inline PlaySession* Current = nullptr;

    GAMETYPE gameType = GAMETYPE::CAMPAIGN;
    GameState state = GameState::Menu;
    Ref<dw::Player> player;              // the submarine played, once the chosen one is swapped in
    Ref<Transform> camera;               // the main camera, which the director scrolls
    Ref<Transform> finish;               // the gate; empty in endless and in a campaign scene without one
    Ref<dw::Submarine> boss;             // set by the boss as its fight starts
    Ref<dw::LevelManager> levelManager;  // the campaign's list of levels, where the scene has one
    int coins = 0;                       // coins picked up in this play
    int stars = 0;                       // stars picked up in this play
    int hitsTaken = 0;                   // hits that cost the submarine health in this play
    int continues = 0;                   // times the play went on after its loss, bought with gems
    bool countsAsLevel = true;           // a campaign level, whose win goes into the records (not the tutorial)
    double startTime = 0;                // game seconds when the play started
    float beginX = 0;                    // the player's x on the first frame: the zero of the distance
    PlayDirector* director = nullptr;    // answers the requests; the record's owner

    // The choice a menu makes (Input::Choose) to buy a continue, so a recording holds it.
    static constexpr std::string_view kContinueChoice = "continue";

    bool Playing() const { return state == GameState::Playing; }
    // A lost campaign level or endless run may go on once, for the content's price in gems, when they cover it.
    bool ContinueOffered() const;
    // Metres from the start to x, truncated toward zero.
    int DistanceAt(float x) const { return static_cast<int>(x - beginX); }

    void RequestStart();
    // A lost play is never turned into a win, nor a play won twice.
    void RequestVictory();
    void RequestGameOver();
};

}  // namespace dw
