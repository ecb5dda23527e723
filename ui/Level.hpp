#pragma once
#include <string>

#include "engine/core/World.hpp"

namespace dw {

class Text;

// One level button of the world map: its number, its stars and a lock. An
// open level's button starts the campaign there; a closed one takes no press.
class Level : public Behaviour {
public:
    int ID = 1;                 // the level number
    bool isUnlock = false;      // open whatever the progress (a level the content has)
    Ref<Text> numberTxt;
    Ref<GameObject> imageLocked;
    Ref<GameObject> starGroup;
    Ref<GameObject> star1;
    Ref<GameObject> star2;
    Ref<GameObject> star3;
    bool boss = false;          // the level ends in a boss fight: its button carries the boss mark
    Ref<GameObject> bossMark;   // shown on a boss level's button, open or not

    static void Reflect(TypeBuilder<Level>& t);

    void Start() override;

    // Plays this level: stores it as the level to play and loads the campaign.
    void Play();
    void Play(const std::string& levelSceneName);

    // Open: the progress reaches it (passed + 1 >= ID, or isUnlock) and the content has it.
    bool open() const { return open_; }

private:
    bool open_ = false;
};

}  // namespace dw
