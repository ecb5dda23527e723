#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Text;

// The gift button: watching the rewarded video it offers pays gems. Its
// label shows what the video pays; the button is usable only while a video
// has loaded.
class GiftVideoAd : public Behaviour {
public:
    Ref<Text> rewardedTxt;

    static void Reflect(TypeBuilder<GiftVideoAd>& t);

    void Start() override;
    void Update() override;

    // The click sound, then the video.
    void WatchVideoAd();
};

}  // namespace dw
