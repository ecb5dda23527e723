/*
 * Fills one label in Start, with no later refresh, from either the stored records or the last win.
 * Both builders return an empty string when there is nothing to tell, which clears text the label
 * already held.
 */
#include "ui/RecordLabel.hpp"

#include "engine/data/Strings.hpp"
#include "engine/ui/Text.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"
#include "session/Records.hpp"

namespace dw {

DW_COMPONENT(RecordLabel);

void RecordLabel::Reflect(TypeBuilder<RecordLabel>& t) {
    t.Field("label", &RecordLabel::label).Field("afterWin", &RecordLabel::afterWin);
}

void RecordLabel::Start() {
    if (label) label->text = afterWin ? AfterWin() : BeforePlay();
}

std::string RecordLabel::BeforePlay() const {
    const PlaySession* play = PlaySession::Current;
    if (!play) return "";
    // Endless is settled first, so countsAsLevel has no say in it.
    if (play->gameType == GAMETYPE::ENDLESS) {
        const int best = GlobalValue::BestDistance();
        return best > 0 ? Strings::Format("record.bestDistance", {{"n", Strings::Number(best)}}) : "";
    }
    if (!play->countsAsLevel) return "";
    const LevelRecord record = Records::Level(GlobalValue::levelPlaying);
    // A best time of 0 means no record, so the coins are left out too.
    if (record.bestTime == 0) return "";
    return Strings::Format("record.best", {{"time", Records::FormatTime(record.bestTime)},
                                           {"coins", Strings::Number(record.mostCoins)}});
}

std::string RecordLabel::AfterWin() const {
    const RecordWin& win = Records::lastWin;
    // The last win is shared, so one from another level must not be told here.
    if (win.level != GlobalValue::levelPlaying || win.time == 0) return "";
    const std::string time = Records::FormatTime(win.time);
    // Tested before Beaten(): a first win reads as such even if both hold.
    if (win.news.firstWin) return Strings::Format("record.firstWin", {{"time", time}});
    if (win.news.Beaten()) return Strings::Format("record.new", {{"time", time}});
    return Strings::Format("record.againstBest", {{"time", time}, {"best", Records::FormatTime(win.best)}});
}

}  // namespace dw
