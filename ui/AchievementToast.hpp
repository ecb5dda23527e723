#pragma once
#include "engine/core/World.hpp"

namespace dw {

class CanvasGroup;
class Text;

// A short notice, over everything, of each achievement just earned, one after another: it fades in, stays
// and fades out in real time, so a paused game or an end panel does not hold it up; a full-screen ad does.
class AchievementToast : public Behaviour {
public:
    Ref<CanvasGroup> group;  // the notice, transparent while none shows
    Ref<Text> label;
    float seconds = 3;       // real seconds each notice stays
    float fadeSeconds = 0.3f;

    static void Reflect(TypeBuilder<AchievementToast>& t);

    void Start() override;
    void Update() override;

private:
    bool Covered() const;
    Routine ShowCo(std::string title);
    bool showing_ = false;
};

}  // namespace dw
