/*
 * Lights one of six signs, picked by lane and by the player's facing, and reaches its callers
 * through a static pointer set in Start. A warning also sends a sound and a cue from the sign's
 * position, then leaves a coroutine to darken the whole panel.
 */
#include "enemies/WarningRocketSpecial.hpp"

#include "session/SoundCues.hpp"
#include "audio/SoundManager.hpp"
#include "enemies/PlayerFacing.hpp"

namespace dw {

DW_COMPONENT(WarningRocketSpecial);

namespace {

constexpr float kShownSeconds = 1;

void Show(const Ref<GameObject>& sign, bool shown) {
    if (sign) sign->SetActive(shown);
}

}  // namespace

void WarningRocketSpecial::Reflect(TypeBuilder<WarningRocketSpecial>& t) {
    t.Field("Up", &WarningRocketSpecial::Up)
        .Field("Middle", &WarningRocketSpecial::Middle)
        .Field("Down", &WarningRocketSpecial::Down)
        .Field("UpR", &WarningRocketSpecial::UpR)
        .Field("MiddleR", &WarningRocketSpecial::MiddleR)
        .Field("DownR", &WarningRocketSpecial::DownR)
        .Field("sound", &WarningRocketSpecial::sound);
}

void WarningRocketSpecial::Start() {
    Instance = this;
    HideAll();
}

void WarningRocketSpecial::OnDestroy() {
    // Another panel may have taken Instance since, and removing this one must not clear that
    // pointer.
    if (Instance == this) Instance = nullptr;
}

void WarningRocketSpecial::HideAll() {
    for (const Ref<GameObject>* sign : {&Up, &Middle, &Down, &UpR, &MiddleR, &DownR}) Show(*sign, false);
}

void WarningRocketSpecial::ShowWarning(int pos) {
    const bool right = PlayerSide() > 0;
    // With pos 1 and the player facing left, only MiddleR lights; a pos outside 0 to 2 lights
    // none.
    Show(Up, pos == 0 && right);
    Show(Middle, pos == 1 && right);
    Show(Down, pos == 2 && right);
    Show(UpR, pos == 0 && !right);
    Show(MiddleR, pos == 1 && !right);
    Show(DownR, pos == 2 && !right);
    const Ref<GameObject>& sign = pos == 0 ? (right ? Up : UpR) : pos == 1 ? (right ? Middle : MiddleR) : (right ? Down : DownR);
    // An unset sign still gives a warning, heard from the panel's own position.
    const Vector3 where = sign ? sign->transform().position() : transform().position();
    SoundManager::PlaySfxAt(sound, where);
    SoundCues::Raise(SoundCue::Warning, Vector2(where), time().time());
    StartCoroutine(ShowWarningCo());
}

Routine WarningRocketSpecial::ShowWarningCo() {
    co_await WaitForSeconds{kShownSeconds};
    HideAll();
}

}  // namespace dw
