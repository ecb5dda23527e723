#pragma once

namespace dw {

// Answers what the parts of a play ask of it through its record
// (PlaySession): the director on the game's roof, GameManager.
class PlayDirector {
public:
    virtual ~PlayDirector() = default;
    virtual void StartGame() = 0;
    virtual void Victory() = 0;
    virtual void GameOver() = 0;
};

}  // namespace dw
