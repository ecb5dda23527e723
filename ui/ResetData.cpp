/*
 * Both buttons pass through Ask, which plays the click and gives the dialog a question and a
 * callback. The wipe itself runs only from that callback, so pressing a button changes no progress
 * by itself.
 */
#include "ui/ResetData.hpp"

#include "engine/data/Strings.hpp"
#include "audio/SoundManager.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/SceneManager.hpp"
#include "session/GameSettings.hpp"
#include "session/GlobalValue.hpp"
#include "ui/ConfirmDialog.hpp"

namespace dw {

DW_COMPONENT(ResetData);

void ResetData::Reflect(TypeBuilder<ResetData>& t) {
    t.Field("confirm", &ResetData::confirm).Method("Reset", &ResetData::Reset).Method("ResetGame", &ResetData::ResetGame);
}

void ResetData::Start() { soundManager = world().FindObjectOfType<SoundManager>(); }

void ResetData::Ask(const char* question, void (ResetData::*wipe)()) {
    if (SoundManager* sound = soundManager.get()) sound->ClickBut();
    if (!confirm) {
        Log::Warning("nothing was reset: there is no dialog to confirm it");
        return;
    }
    // The callback keeps a bare this, so the component must still exist when the dialog runs it.
    confirm->Ask(Strings::Get(question), Strings::Get("button.resetConfirm"), [this, wipe] { (this->*wipe)(); });
}

void ResetData::Reset() { Ask("settings.resetLevels.question", &ResetData::ResetLevels); }

void ResetData::ResetGame() {
    Ask("settings.deleteAll.question", &ResetData::DeleteEverything);
}

void ResetData::ResetLevels() {
    GlobalValue::isNewGame(false);
    // With 0 as the level passed, only the first stays open.
    GlobalValue::LevelPass(0);
}

void ResetData::DeleteEverything() {
    GameSettings::DeleteEverything(world());
    // Loaded again after the wipe, so the scene does not go on with values read before it.
    SceneManager* scenes = world().GetSystem<SceneManager>();
    if (scenes && !scenes->activeScene().empty()) scenes->LoadSceneAsync(scenes->activeScene());
}

}  // namespace dw
