#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The continue on a lost play's end panel: each time the panel shows, its button shows only while a continue
// is on offer (once a play, when the gems cover the price), with the price and the gems there are. Its click
// makes the choice through the input, so a recording holds it and its replay takes it on the same frame.
class ContinueOffer : public Behaviour {
public:
    Ref<GameObject> button;  // shown only while the continue is on offer
    Ref<Text> label;         // "Continue: 10 gems"
    Ref<Text> balance;       // the gems there are

    static void Reflect(TypeBuilder<ContinueOffer>& t);

    void OnEnable() override;
    // The button's click.
    void TakeContinue();
};

}  // namespace dw
