/*
 * Announces earned achievements one at a time. Update asks for the next one only while no notice
 * runs and no modal covers the screen, then starts ShowCo with its translated title. ShowCo holds
 * showing_ from its first step until the fade-out has ended, which keeps two notices from sharing
 * the one label.
 */
#include "ui/AchievementToast.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "session/Achievements.hpp"

namespace dw {

DW_COMPONENT(AchievementToast);

void AchievementToast::Reflect(TypeBuilder<AchievementToast>& t) {
    t.Field("group", &AchievementToast::group)
        .Field("label", &AchievementToast::label)
        .Field("seconds", &AchievementToast::seconds)
        .Field("fadeSeconds", &AchievementToast::fadeSeconds);
}

void AchievementToast::Start() {
    if (group) group->alpha = 0;
}

// A full-screen ad covers everything: the notice waits for it to go, so the player sees it whole.
bool AchievementToast::Covered() const {
    const UISystem* ui = world().GetSystem<UISystem>();
    return ui && ui->modal();
}

void AchievementToast::Update() {
    if (showing_ || Covered()) return;
    if (const Achievement* earned = Achievements::NextToAnnounce()) StartCoroutine(ShowCo(Strings::Get(earned->title)));
}

Routine AchievementToast::ShowCo(std::string title) {
    showing_ = true;
    if (label) label->text = Strings::Format("achievements.toast", {{"title", title}});
    if (group) group->Fade(1, fadeSeconds);
    co_await WaitForSecondsRealtime{fadeSeconds};
    for (double shown = 0; shown < seconds;) {
        co_await NextFrame{};
        // Covered frames add nothing: a notice covered after 1 of its 3 seconds still has 2 to go.
        if (!Covered()) shown += time().unscaledDeltaTime();
    }
    if (group) group->Fade(0, fadeSeconds);
    co_await WaitForSecondsRealtime{fadeSeconds};
    showing_ = false;
}

}  // namespace dw
