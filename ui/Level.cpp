/*
 * Sets up one map button in Start from the stored progress, and starts the campaign when it is
 * pressed. Start works out open_ first and derives the lock, the stars and the button's
 * interactable from it. Play does not look at open_: interactable is what keeps presses off a
 * closed level.
 */
#include "ui/Level.hpp"

#include "engine/data/Strings.hpp"
#include "audio/SoundManager.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Text.hpp"
#include "session/CampaignLevels.hpp"
#include "session/GlobalValue.hpp"
#include "ui/MainMenuHomeScene.hpp"

namespace dw {

DW_COMPONENT(Level);

namespace {

void Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

}  // namespace

// The cast picks the Play without arguments, as the name is overloaded.
void Level::Reflect(TypeBuilder<Level>& t) {
    t.Field("ID", &Level::ID)
        .Field("isUnlock", &Level::isUnlock)
        .Field("numberTxt", &Level::numberTxt)
        .Field("imageLocked", &Level::imageLocked)
        .Field("starGroup", &Level::starGroup)
        .Field("star1", &Level::star1)
        .Field("star2", &Level::star2)
        .Field("star3", &Level::star3)
        .Field("boss", &Level::boss)
        .Field("bossMark", &Level::bossMark)
        .Method("Play", static_cast<void (Level::*)()>(&Level::Play));
}

void Level::Start() {
    if (GlobalValue::finishGameAtLevel < ID) {
        gameObject().SetActive(false);
        return;
    }
    if (numberTxt) numberTxt->text = Strings::Number(ID);
    // A level the content does not have yet stays locked, whatever the progress.
    bool made = ID <= CampaignLevels::Count(world());
    // With 4 levels passed, level 5 is open (4 + 1 >= 5) and level 6 needs isUnlock.
    open_ = made && (isUnlock || GlobalValue::LevelPass() + 1 >= ID);
    int stars = GlobalValue::LevelStar(std::to_string(ID));
    Show(star1, open_ && stars > 0);
    Show(star2, open_ && stars > 1);
    Show(star3, open_ && stars > 2);
    Show(imageLocked, !open_);
    Show(starGroup, open_);
    Show(bossMark, boss);
    if (auto* button = GetComponent<Button>()) button->interactable = open_;
}

void Level::Play() {
    GlobalValue::levelPlaying = ID;
    SoundManager::Click();
    if (MainMenuHomeScene::Instance) MainMenuHomeScene::Instance->LoadCampaignScene();
}

void Level::Play(const std::string& /*levelSceneName*/) { Play(); }

}  // namespace dw
