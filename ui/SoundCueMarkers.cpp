/*
 * Each frame, turns the recent sound cues into at most three markers at the screen's edge. Show
 * handles one kind of cue at a time: it finds the newest, decides whether it still counts, then
 * places the marker. A newer cue of the same kind takes the marker over from an older one.
 */
#include "ui/SoundCueMarkers.hpp"

#include <algorithm>

#include "engine/platform/Screen.hpp"
#include "engine/render/Camera.hpp"
#include "engine/ui/RectTransform.hpp"
#include "session/GameSettings.hpp"
#include "session/SoundCues.hpp"

namespace dw {

DW_COMPONENT(SoundCueMarkers);

void SoundCueMarkers::Reflect(TypeBuilder<SoundCueMarkers>& t) {
    t.Field("warningMarker", &SoundCueMarkers::warningMarker)
        .Field("laserMarker", &SoundCueMarkers::laserMarker)
        .Field("bossMarker", &SoundCueMarkers::bossMarker)
        .Field("showSeconds", &SoundCueMarkers::showSeconds)
        .Field("edgeInset", &SoundCueMarkers::edgeInset);
}

// Moves forward at each enabling, so older cues stay unmarked.
void SoundCueMarkers::OnEnable() { shownFrom_ = time().time(); }

void SoundCueMarkers::Update() {
    Show(warningMarker.get(), static_cast<int>(SoundCue::Warning));
    Show(laserMarker.get(), static_cast<int>(SoundCue::LaserCharge));
    Show(bossMarker.get(), static_cast<int>(SoundCue::BossAttack));
}

void SoundCueMarkers::Show(RectTransform* marker, int cue) {
    if (!marker) return;
    const SoundCues::Raised* latest = nullptr;
    for (const SoundCues::Raised& r : SoundCues::Recent()) {
        if (static_cast<int>(r.cue) == cue && r.time >= shownFrom_ && (!latest || r.time > latest->time)) latest = &r;
    }
    const Camera* camera = Camera::main(world());
    const bool shown = GameSettings::SoundCues() && camera && latest && time().time() - latest->time <= showSeconds;
    GameObject& o = marker->gameObject();
    if (o.activeSelf() != shown) o.SetActive(shown);
    if (!shown) return;
    // Projected again each frame, so the height follows the camera.
    const Vector3 screen = camera->WorldToScreenPoint({latest->at.x, latest->at.y, 0});
    const float width = static_cast<float>(Screen::width()), height = static_cast<float>(Screen::height());
    // Danger comes from the right as the view scrolls on; a cue behind the view's middle is marked on the left.
    const float x = screen.x < width * 0.5f ? edgeInset : width - edgeInset;
    // With a height of 720 and an inset of 44, a cue at 900 is marked at 676. The height must be
    // at least twice the inset, as std::clamp needs ordered bounds.
    marker->anchoredPosition = {x, std::clamp(screen.y, edgeInset, height - edgeInset)};
}

}  // namespace dw
