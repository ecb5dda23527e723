/*
 * Builds the list of achievements from one template row each time the panel is enabled. OnEnable
 * adds the copies still lacking, has Fill place and label each one, and counts the earned ones for
 * the summary line. The copies stay in rows_ between openings, so a later opening only refreshes
 * them.
 */
#include "ui/AchievementsPanel.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"
#include "session/Achievements.hpp"

namespace dw {

DW_COMPONENT(AchievementsPanel);

void AchievementsPanel::Reflect(TypeBuilder<AchievementsPanel>& t) {
    t.Field("row", &AchievementsPanel::row)
        .Field("count", &AchievementsPanel::count)
        .Field("earnedBadge", &AchievementsPanel::earnedBadge)
        .Field("lockedBadge", &AchievementsPanel::lockedBadge)
        .Field("rowsPerColumn", &AchievementsPanel::rowsPerColumn)
        .Field("rowStep", &AchievementsPanel::rowStep)
        .Field("columnStep", &AchievementsPanel::columnStep);
}

void AchievementsPanel::OnEnable() {
    if (!row) return;
    const std::vector<Achievement>& all = Achievements::All();
    // Copies go under the template's own parent, because Fill places them by anchored positions
    // measured from the template.
    GameObject* parent = row->transform().parent() ? &row->transform().parent()->gameObject() : nullptr;
    while (rows_.size() < all.size()) rows_.emplace_back(world().Instantiate(*row, parent));
    int earned = 0;
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        if (!rows_[i]) continue;
        // rows_ only grows, so a copy beyond the current list is hidden rather than removed.
        rows_[i]->SetActive(i < all.size());
        if (i < all.size()) Fill(*rows_[i], static_cast<int>(i));
        if (i < all.size() && Achievements::Earned(all[i])) ++earned;
    }
    // The template itself shows no achievement. Hidden, it still supplies the first position and
    // the source for copies.
    row->SetActive(false);
    if (count) {
        count->text = Strings::Format("achievements.count", {{"n", Strings::Number(earned)},
                                                             {"total", Strings::Number(static_cast<long long>(all.size()))}});
    }
}

void AchievementsPanel::Fill(GameObject& copy, int index) {
    const Achievement& a = Achievements::All()[static_cast<std::size_t>(index)];
    const bool earned = Achievements::Earned(a);
    if (auto* rect = copy.GetComponent<RectTransform>()) {
        const Vector2 first = row->GetComponent<RectTransform>() ? row->GetComponent<RectTransform>()->anchoredPosition
                                                                 : Vector2{};
        // Rows run down a column before the next begins. With 11 per column, index 13 gives column
        // 1, place 2: one columnStep right of the template and two rowSteps below it. A
        // rowsPerColumn of 0 or less puts everything in one column and avoids dividing by zero.
        const int column = rowsPerColumn > 0 ? index / rowsPerColumn : 0;
        const int place = rowsPerColumn > 0 ? index % rowsPerColumn : index;
        rect->anchoredPosition = Vector2{first.x + column * columnStep, first.y - place * rowStep};
    }
    if (Transform* badge = copy.transform().Find("Badge")) {
        if (auto* image = badge->gameObject().GetComponent<Image>()) image->sprite = earned ? earnedBadge : lockedBadge;
    }
    if (Transform* title = copy.transform().Find("Title")) {
        if (auto* text = title->gameObject().GetComponent<Text>()) text->text = Strings::Get(a.title);
    }
    if (Transform* goal = copy.transform().Find("Goal")) {
        if (auto* text = goal->gameObject().GetComponent<Text>()) text->text = Strings::Get(a.goal);
    }
}

}  // namespace dw
