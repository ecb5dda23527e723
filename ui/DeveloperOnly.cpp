/*
 * Reads GameMode::developerShortcuts once, on waking; later changes have no effect here.
 */
#include "ui/DeveloperOnly.hpp"

#include "ui/GameMode.hpp"

namespace dw {

DW_COMPONENT(DeveloperOnly);

void DeveloperOnly::Awake() {
    if (!GameMode::developerShortcuts) gameObject().SetActive(false);
}

}  // namespace dw
