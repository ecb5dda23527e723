#include "ui/Menu_Victory.hpp"

#include "audio/SoundManager.hpp"
#include "session/PlaySession.hpp"
#include "ui/PanelFocus.hpp"

namespace dw {

DW_COMPONENT(Menu_Victory);

namespace {

constexpr float kStarDelay = 0.6f;     // seconds of game time before each won star
constexpr float kButtonsDelay = 0.5f;  // seconds of game time from the last star to the buttons

void Show(const Ref<GameObject>& o, bool shown) {
    if (o) o->SetActive(shown);
}

void Play(AudioClip SoundManager::*clip) {
    if (SoundManager::Instance) SoundManager::PlaySfx(SoundManager::Instance->*clip);
}

}  // namespace

void Menu_Victory::Reflect(TypeBuilder<Menu_Victory>& t) {
    t.Field("Menu", &Menu_Victory::Menu)
        .Field("Restart", &Menu_Victory::Restart)
        .Field("Next", &Menu_Victory::Next)
        .Field("Star1", &Menu_Victory::Star1)
        .Field("Star2", &Menu_Victory::Star2)
        .Field("Star3", &Menu_Victory::Star3);
}

void Menu_Victory::Awake() {
    for (const Ref<GameObject>* o : {&Menu, &Restart, &Next, &Star1, &Star2, &Star3}) Show(*o, false);
}

void Menu_Victory::Start() { StartCoroutine(RevealCo()); }

Routine Menu_Victory::RevealCo() {
    const int n = PlaySession::Current ? PlaySession::Current->stars : 0;
    Play(&SoundManager::soundVictoryPanel);
    Show(Star1, false);
    Show(Star2, false);
    Show(Star3, false);
    const Ref<GameObject>* stars[] = {&Star1, &Star2, &Star3};
    AudioClip SoundManager::*sounds[] = {&SoundManager::soundStar1, &SoundManager::soundStar2, &SoundManager::soundStar3};
    for (int i = 0; i < 3 && i < n; ++i) {
        co_await WaitForSeconds{kStarDelay};
        Show(*stars[i], true);
        Play(sounds[i]);
    }
    co_await WaitForSeconds{kButtonsDelay};
    Show(Menu, true);
    Show(Restart, true);
    Show(Next, true);
    // Next is the way on; without it (a panel that has none) the first button there is.
    PanelFocus::FirstButton(Next ? Next.get() : &gameObject());
}

}  // namespace dw
