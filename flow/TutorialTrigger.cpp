/*
 * Links a trigger area to one stored flag per kind of prompt. Awake reads the flag through Shown
 * and switches the object off if it is set; the submarine's touch shows the prompt, sets the same
 * flag and switches the object off.
 */
#include "flow/TutorialTrigger.hpp"

#include "engine/physics/Collider2D.hpp"
#include "session/GlobalValue.hpp"
#include "player/Player.hpp"
#include "ui/MenuManager.hpp"

namespace dw {

DW_COMPONENT(TutorialTrigger);

void TutorialTrigger::Reflect(TypeBuilder<TutorialTrigger>& t) {
    t.Field("tutorial", &TutorialTrigger::tutorial, {"Shoot", "Dash", "Move"});
}

bool TutorialTrigger::Shown(TUTORIAL kind) {
    switch (kind) {
        case TUTORIAL::Shoot:
            return GlobalValue::TutorialShoot();
        case TUTORIAL::Dash:
            return GlobalValue::TutorialDash();
        case TUTORIAL::Move:
            return GlobalValue::TutoriaMove();
    }
    // Reached only by a value outside the enum, which counts as not shown.
    return false;
}

void TutorialTrigger::Awake() {
    if (Shown(tutorial)) gameObject().SetActive(false);
}

void TutorialTrigger::OnTriggerEnter2D(Collider2D& other) {
    // Rockets, enemies and the submarine's own dash trigger pass through unnoticed.
    if (isWorked || !other.gameObject().GetComponent<Player>()) return;
    // Without a menu no prompt appears, yet the flag is still stored and the trigger is used up.
    MenuManager* menu = MenuManager::Instance;
    switch (tutorial) {
        case TUTORIAL::Dash:
            if (menu) menu->ShowTutorialDash();
            GlobalValue::TutorialDash(true);
            break;
        case TUTORIAL::Shoot:
            if (menu) menu->ShowTutorialShoot();
            GlobalValue::TutorialShoot(true);
            break;
        case TUTORIAL::Move:
            if (menu) menu->ShowTutorialMove();
            GlobalValue::TutoriaMove(true);
            break;
    }
    // Keeps a further contact from showing the prompt again.
    isWorked = true;
    gameObject().SetActive(false);
}

}  // namespace dw
