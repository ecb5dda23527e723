/*
 * Fills the table of runs and the daily line whenever the panel is enabled. Rows and text lists
 * are matched by index, so entry i of each list belongs to row i. The runs are shown in the order
 * Records returns them, and runs beyond the last row are left out.
 */
#include "ui/EndlessRecords.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/Text.hpp"
#include "session/DailyChallenge.hpp"
#include "session/Records.hpp"

namespace dw {

DW_COMPONENT(EndlessRecords);

namespace {

void Fill(const std::vector<Ref<Text>>& texts, std::size_t row, const std::string& value) {
    // A list shorter than rows, or an unset entry, is skipped, so a scene may leave out a column.
    if (row < texts.size() && texts[row]) texts[row]->text = value;
}

}  // namespace

void EndlessRecords::Reflect(TypeBuilder<EndlessRecords>& t) {
    t.Field("rows", &EndlessRecords::rows)
        .Field("distances", &EndlessRecords::distances)
        .Field("coins", &EndlessRecords::coins)
        .Field("seas", &EndlessRecords::seas)
        .Field("dates", &EndlessRecords::dates)
        .Field("empty", &EndlessRecords::empty)
        .Field("daily", &EndlessRecords::daily);
}

void EndlessRecords::OnEnable() {
    const std::vector<EndlessRun> runs = Records::EndlessTop();
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i]) rows[i]->SetActive(i < runs.size());
        // Goes on rather than stopping, since the remaining rows still have to be hidden.
        if (i >= runs.size()) continue;
        Fill(distances, i, Strings::Format("record.metres", {{"n", Strings::Number(runs[i].distance)}}));
        Fill(coins, i, Strings::Number(runs[i].coins));
        Fill(seas, i, Strings::Format("record.sea", {{"n", std::to_string(runs[i].sea)}}));
        Fill(dates, i, runs[i].date);
    }
    if (empty) empty->SetActive(runs.empty());
    ShowDaily();
}

void EndlessRecords::ShowDaily() {
    if (!daily) return;
    // The date is read once, so the best, the streak and the day shown agree even if midnight
    // passes meanwhile.
    const CalendarDate today = CalendarDate::Today();
    const int best = DailyChallenge::Best(today.ToString());
    const std::string streak = Strings::Count("daily.streak", DailyChallenge::Streak(today));
    // A best of 0 means there is no distance to show, so this text has only the day and the
    // streak.
    if (best == 0) {
        daily->text = Strings::Format("daily.todayNew", {{"day", today.ToString()}, {"streak", streak}});
        return;
    }
    const std::string metres = Strings::Format("record.metres", {{"n", Strings::Number(best)}});
    daily->text = Strings::Format("daily.today", {{"day", today.ToString()}, {"best", metres}, {"streak", streak}});
}

}  // namespace dw
