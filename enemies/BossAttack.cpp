#include "enemies/BossAttack.hpp"

#include "audio/SoundManager.hpp"
#include "session/SoundCues.hpp"

namespace dw {

bool BossAttack::Absorbs(GameObject*) { return false; }

// A boss switched off mid-strike (its death) leaves no tell up and nothing live.
void BossAttack::OnDisable() { Cancel(); }

void BossAttack::ShowTell(bool shown) {
    if (tell) tell->SetActive(shown);
}

void BossAttack::PlayFromBoss(const AudioClip& clip) const { SoundManager::PlaySfxAt(clip, transform().position()); }

void BossAttack::PlayTell(const GameObject* where) {
    PlayFromBoss(soundTell);
    const Vector3 at = (where ? where->transform() : transform()).position();
    SoundCues::Raise(SoundCue::BossAttack, {at.x, at.y}, time().time());
}

}  // namespace dw
