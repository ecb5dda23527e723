/*
 * Keeps the player's best results in the main key-value store: one number per level and record,
 * and one line of text per place in the endless table. Reading goes through ReadCount and Decode,
 * which clamp or refuse what the store holds. An offer first reads what is kept, compares, and
 * writes only when the new result earns it. With no store open, these reads give zeros or an empty
 * list and nothing is written.
 */
#include "session/Records.hpp"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <sstream>

#include "engine/core/Calendar.hpp"
#include "engine/data/Strings.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

namespace {

constexpr int kLongestTime = 24 * 60 * 60 * 100;  // a day in hundredths: no play lasts longer

std::string TimeKey(int level) { return "LevelBestTime" + std::to_string(level); }
std::string CoinsKey(int level) { return "LevelMostCoins" + std::to_string(level); }
std::string TopKey(int place) { return "EndlessTop" + std::to_string(place); }

int ReadCount(const std::string& key, int most) {
    KeyValueStore* store = KeyValueStore::Main();
    return store ? std::clamp(store->GetInt(key, 0), 0, most) : 0;
}

void WriteCount(const std::string& key, int value) {
    if (KeyValueStore* store = KeyValueStore::Main()) store->SetInt(key, value);
}

std::string Encode(const EndlessRun& run) {
    return std::to_string(run.distance) + " " + std::to_string(run.coins) + " " + std::to_string(run.sea) + " " +
           run.date;
}

// Wants exactly four words: a fifth, read into rest, refuses the entry as surely as a missing one.
// The run may be partly filled when this returns false, so the caller must drop it.
bool Decode(const std::string& text, EndlessRun& run) {
    std::istringstream in(text);
    std::string rest;
    if (!(in >> run.distance >> run.coins >> run.sea >> run.date) || (in >> rest)) return false;
    return run.distance >= 0 && run.coins >= 0 && run.sea >= 1 && run.sea <= 5 && CalendarDate::Parse(run.date);
}

}  // namespace

LevelRecord Records::Level(int level) {
    return LevelRecord{GlobalValue::LevelStar(std::to_string(level)), ReadCount(TimeKey(level), kLongestTime),
                       ReadCount(CoinsKey(level), GlobalValue::kMostProgress)};
}

RecordNews Records::OfferWin(int level, double seconds, int coins, int stars) {
    const LevelRecord before = Level(level);
    // Rounded to hundredths, so 72.404 s becomes 7240. The floor of 1 matters because a stored 0
    // means never won: a win of 0.004 s would round to 0 and leave the level looking unwon.
    const int time = static_cast<int>(std::clamp(std::lround(seconds * 100.0), 1L, static_cast<long>(kLongestTime)));
    RecordNews news;
    news.firstWin = before.bestTime == 0;
    news.time = news.firstWin || time < before.bestTime;
    news.coins = coins > before.mostCoins;
    news.stars = stars > before.stars;
    if (news.time) WriteCount(TimeKey(level), time);
    if (news.coins) WriteCount(CoinsKey(level), coins);
    lastWin = RecordWin{level, time, news.time ? time : before.bestTime, news};
    return news;
}

std::vector<EndlessRun> Records::EndlessTop() {
    std::vector<EndlessRun> runs;
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) return runs;
    for (int place = 1; place <= kEndlessKept; ++place) {
        EndlessRun run;
        if (Decode(store->GetString(TopKey(place)), run)) runs.push_back(run);
    }
    // Stored places may be out of order, and OfferEndless searches this list by halves, so it must
    // be sorted; equal distances keep their stored order.
    std::stable_sort(runs.begin(), runs.end(), [](const EndlessRun& a, const EndlessRun& b) {
        return a.distance > b.distance;
    });
    return runs;
}

int Records::OfferEndless(const EndlessRun& run) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store || run.distance <= 0) return 0;
    std::vector<EndlessRun> runs = EndlessTop();
    // A run as long as one kept goes below it: the earlier run got there first.
    auto at = std::upper_bound(runs.begin(), runs.end(), run.distance,
                               [](int distance, const EndlessRun& kept) { return distance > kept.distance; });
    // With 300, 200, 200 and 100 kept, a run of 200 lands at index 3, so place 4.
    const int place = static_cast<int>(at - runs.begin()) + 1;
    if (place > kEndlessKept) return 0;
    runs.insert(at, run);
    runs.resize(std::min<std::size_t>(runs.size(), kEndlessKept));
    for (int i = place; i <= static_cast<int>(runs.size()); ++i) store->SetString(TopKey(i), Encode(runs[i - 1]));
    return place;
}

void Records::WithdrawEndless(const EndlessRun& run) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) return;
    std::vector<EndlessRun> runs = EndlessTop();
    auto at = std::find(runs.begin(), runs.end(), run);
    if (at == runs.end()) return;
    const int place = static_cast<int>(at - runs.begin()) + 1;
    runs.erase(at);
    for (int i = place; i <= static_cast<int>(runs.size()); ++i) store->SetString(TopKey(i), Encode(runs[i - 1]));
    // Nine runs left of ten leave place 10 holding a copy of the ninth, so it is deleted.
    store->DeleteKey(TopKey(static_cast<int>(runs.size()) + 1));
}

// Drops the last digit instead of rounding: 7249 gives 724 tenths, so 1 minute, 12 seconds and 4
// tenths.
std::string Records::FormatTime(int hundredths) {
    const int tenths = hundredths / 10;
    const std::string* decimal = Strings::Find("format.decimal");
    char text[32];
    std::snprintf(text, sizeof text, "%d:%02d%s%d", tenths / 600, tenths / 10 % 60, decimal ? decimal->c_str() : ".",
                  tenths % 10);
    return text;
}

}  // namespace dw
