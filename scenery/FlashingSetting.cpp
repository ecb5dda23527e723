/*
 * Copies the flashing setting into the Animator on enabling only; later changes wait for the next
 * enabling.
 */
#include "scenery/FlashingSetting.hpp"

#include "engine/render/Animator.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(FlashingSetting);

void FlashingSetting::OnEnable() {
    if (auto* anim = GetComponent<Animator>()) anim->SetFloat("steady", GlobalValue::ReducedFlashing() ? 1.0f : 0.0f);
}

}  // namespace dw
