#pragma once
#include "engine/core/World.hpp"

namespace dw {

class RectTransform;

// For players who cannot hear the warning sounds: while the player asked for
// sound cues to be shown, each cue raised lately (SoundCues) shows its marker
// at the screen's edge on the side it came from, at the height of what raised
// it, for a while after. Markers are children of the display, anchored at its
// lower left corner, and shown steady (no blinking).
class SoundCueMarkers : public Behaviour {
public:
    Ref<RectTransform> warningMarker;  // a warning sound (the boss's side signs, a lane rocket's sign)
    Ref<RectTransform> laserMarker;    // a laser field charging
    Ref<RectTransform> bossMarker;     // the boss's beam or rockets
    float showSeconds = 1.6f;          // game seconds a marker stays after its cue
    float edgeInset = 44;              // design pixels from the screen's edge to a marker's centre

    static void Reflect(TypeBuilder<SoundCueMarkers>& t);

    void OnEnable() override;
    void Update() override;

private:
    void Show(RectTransform* marker, int cue);
    double shownFrom_ = 0;  // cues raised before the display came up are not its own
};

}  // namespace dw
