#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// About's line of the game's version and licences, in the player's language.
class AboutVersion : public Behaviour {
public:
    Ref<Text> label;

    static void Reflect(TypeBuilder<AboutVersion>& t);

    void Start() override;
};

}  // namespace dw
