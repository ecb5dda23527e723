#pragma once
#include <optional>
#include <vector>

#include "engine/core/World.hpp"
#include "session/GAMETYPE.hpp"
#include "session/IListener.hpp"
#include "session/PlayDirector.hpp"
#include "session/PlaySession.hpp"
#include "session/Records.hpp"

namespace dw {

// Directs one play: swaps in the chosen submarine, copies the campaign level
// in, owns the play's record (PlaySession) and answers its requests, keeps
// the state and broadcasts its changes, scrolls the camera in each fixed step
// and settles the outcome with the progress store; every end of a play
// offers an interstitial.
class GameManager : public Behaviour, public PlayDirector {
public:
    // The director of the current play scene; cleared when it is removed.
    static inline GameManager* Instance = nullptr;

    GAMETYPE gameType = GAMETYPE::CAMPAIGN;
    bool countsAsLevel = true;  // false where the play is no campaign level (the tutorial): a win stores no level result
    float continueGraceSeconds = 3;  // seconds of shield a continue brings the submarine back with
    std::vector<Ref<IListener>> listeners;
    PlaySession session;

    static void Reflect(TypeBuilder<GameManager>& t);

    void Awake() override;
    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;
    void OnDestroy() override;

    // Metres from where the player started, truncated toward zero.
    int Distance() const;

    void StartGame() override;
    void Gamepause();
    void UnPause();
    // Wins the play, once; a lost play is never turned into a win.
    void Victory() override;
    void GameOver() override;
    void SetNewSubmarine();
    // Takes the continue when one is on offer: the gems are spent and the submarine comes back with full health at a safe
    // place near where it was shortly before its end, shielded for a moment, and the play goes on.
    void Continue();

private:
    void Broadcast(void (IListener::*operation)());
    // One fixed step of the scroll: the player's cruising speed and its
    // overshoot past the follow line, until the camera is past the gate.
    void CameraMove();
    void Report();
    // An endless run that ended goes into the records, may become the ghost to race and may earn an
    // achievement. After a continue, its end before is taken out of the top ten for this one.
    void RecordEndlessRun();
    // Notes, every half second of play, where the submarine was: a continue brings it back near there.
    void NoteWhereItWas();

    Vector2 whereItWas_[2];  // the submarine half a second ago and a second ago, at most
    int stepsToNote_ = 0;
    std::optional<EndlessRun> lastEnd_;  // the endless run as its last end recorded it
};

}  // namespace dw
