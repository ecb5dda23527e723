/*
 * Derives a day's track seed from its day number and keeps the best distance and the streak in the
 * main store. Finish writes what Best and Streak read back through the clamping Read helper. With
 * no store open, the reads give 0 and Finish saves nothing.
 */
#include "session/DailyChallenge.hpp"

#include <algorithm>

#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

namespace {

constexpr std::string_view kLastDay = "DailyLastDay";
constexpr std::string_view kStreak = "DailyStreak";

int Read(std::string_view key) {
    KeyValueStore* store = KeyValueStore::Main();
    return store ? std::clamp(store->GetInt(key, 0), 0, GlobalValue::kMostProgress) : 0;
}

}  // namespace

std::uint64_t DailyChallenge::Seed(const CalendarDate& date) {
    // splitmix64 of the day's number: neighbouring days get unrelated tracks.
    std::uint64_t z = static_cast<std::uint64_t>(date.DayNumber()) + 0x9E3779B97F4A7C15ULL;
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
    return z ^ (z >> 31);
}

int DailyChallenge::Best(const std::string& date) { return Read("DailyBest" + date); }

// With day 100 played last and a streak of 4, days 100 and 101 still show 4 and day 102 shows 0.
int DailyChallenge::Streak(const CalendarDate& today) {
    const long long last = Read(kLastDay);
    const long long now = today.DayNumber();
    // Played today or yesterday: the streak still stands (a clock set back leaves it be too).
    return last > 0 && now <= last + 1 ? Read(kStreak) : 0;
}

int DailyChallenge::Finish(const CalendarDate& date, int distance) {
    KeyValueStore* store = KeyValueStore::Main();
    if (!store) return 0;
    const std::string best = "DailyBest" + date.ToString();
    if (distance > Read(best)) store->SetInt(best, distance);
    const long long last = Read(kLastDay);
    const long long now = date.DayNumber();
    // A repeat on the same day stops here, so a day counts once, but its better distance is
    // already stored.
    if (now <= last) return Read(kStreak);
    const int streak = now == last + 1 ? Read(kStreak) + 1 : 1;
    store->SetInt(kStreak, streak);
    store->SetInt(kLastDay, static_cast<int>(now));
    return streak;
}

}  // namespace dw
