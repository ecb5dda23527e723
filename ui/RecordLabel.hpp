#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// A line of the player's records on a panel of the play: on the start panel the level's best time and most
// coins (the best distance in endless), on the victory panel this win's time against the best, with
// "new record!" when the win beat one. Empty where there is nothing to tell (a first play, the tutorial).
class RecordLabel : public Behaviour {
public:
    Ref<Text> label;
    bool afterWin = false;  // the victory panel's line: this win against the records it met

    static void Reflect(TypeBuilder<RecordLabel>& t);

    void Start() override;

private:
    std::string BeforePlay() const;
    std::string AfterWin() const;
};

}  // namespace dw
