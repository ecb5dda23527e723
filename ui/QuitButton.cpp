/*
 * Keeps or hides its own object in Awake, by whether the application can quit.
 */
#include "ui/QuitButton.hpp"

#include "engine/app/Application.hpp"
#include "engine/ui/RectTransform.hpp"

namespace dw {

DW_COMPONENT(QuitButton);

void QuitButton::Awake() {
    if (Application::CanQuit()) return;
    gameObject().SetActive(false);
    for (const Ref<GameObject>& button : closeUp) {
        if (GameObject* object = button.get()) {
            // Added to the current position, so running twice would shift twice.
            if (auto* rect = object->GetComponent<RectTransform>()) rect->anchoredPosition.x += shift;
        }
    }
}

}  // namespace dw
