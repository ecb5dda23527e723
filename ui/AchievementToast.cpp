#include "ui/AchievementToast.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/CanvasGroup.hpp"
#include "engine/ui/Text.hpp"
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

void AchievementToast::Update() {
    if (showing_) return;
    if (const Achievement* earned = Achievements::NextToAnnounce()) StartCoroutine(ShowCo(Strings::Get(earned->title)));
}

Routine AchievementToast::ShowCo(std::string title) {
    showing_ = true;
    if (label) label->text = Strings::Format("achievements.toast", {{"title", title}});
    if (group) group->Fade(1, fadeSeconds);
    co_await WaitForSecondsRealtime{fadeSeconds + seconds};
    if (group) group->Fade(0, fadeSeconds);
    co_await WaitForSecondsRealtime{fadeSeconds};
    showing_ = false;
}

}  // namespace dw
