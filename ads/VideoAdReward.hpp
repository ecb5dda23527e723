#pragma once
#include "engine/core/World.hpp"

namespace dw {

// A video-reward button that scene data may choose: its click sounds while
// another video may be asked for. Its result handlers are for buttons built
// on it to fill; here they do nothing.
class VideoAdReward : public Behaviour {
public:
    static void Reflect(TypeBuilder<VideoAdReward>& t);

    void Start() override {}
    virtual void OnSuccess() {}
    virtual void OnSkip() {}
    virtual void OnFail() {}

    void ShowRewardVideo();
};

}  // namespace dw
