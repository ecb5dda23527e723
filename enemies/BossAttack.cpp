#include "enemies/BossAttack.hpp"

#include "audio/SoundManager.hpp"

namespace dw {

bool BossAttack::Absorbs(GameObject*) { return false; }

// A boss switched off mid-strike (its death) leaves no tell up and nothing live.
void BossAttack::OnDisable() { Cancel(); }

void BossAttack::ShowTell(bool shown) {
    if (tell) tell->SetActive(shown);
}

void BossAttack::PlayFromBoss(const AudioClip& clip) const { SoundManager::PlaySfxAt(clip, transform().position()); }

}  // namespace dw
