#pragma once
#include "engine/core/World.hpp"

namespace dw {

class Image;
class PlaySession;
class Slider;
class Text;

// The heads-up display: health and shooting-energy bars that glide towards
// their values, the campaign's progress towards the finish gate or the
// endless distance, and the three star icons.
class UI_UI : public Behaviour {
public:
    float lerpSpeed = 1;           // per second: the share of the gap a bar closes
    Ref<Transform> healthBar;      // scaled along x, 0..1
    Ref<Transform> bulletBar;      // scaled along x, 0..1
    Ref<Slider> progressSlider;    // campaign progress towards the finish, 0..1
    Ref<GameObject> distanceObj;   // the endless distance counter
    Ref<Text> distanceTxt;
    Ref<GameObject> starContainer;
    Ref<Image> star1;
    Ref<Image> star2;
    Ref<Image> star3;

    static void Reflect(TypeBuilder<UI_UI>& t);

    void Start() override;
    void Update() override;

    // value / max clamped to 0..1; 0 when max is not above 0.
    static float Ratio(float value, float max);

private:
    void ShowProgress();
    void ShowSubmarineOnTheBar(const PlaySession& play);
    void Glide(Transform* bar, float target, float dt) const;
    void ShowStars();

    float maxDistance = 0;      // world units from the start to the finish gate
    float currentDistance = 0;  // world units travelled, never below 0
};

}  // namespace dw
