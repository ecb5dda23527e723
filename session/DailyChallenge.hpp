#pragma once
#include <cstdint>
#include <string>

#include "engine/core/Calendar.hpp"

namespace dw {

// The daily challenge: one endless run a day on a track drawn from the date alone, so everyone meets the same
// segments that day, with the day's best distance and a streak of days in a row. Offline, by the local clock:
// a clock set wrong only changes which day is offered; a day before the last one played neither adds to the
// streak nor breaks it. Store keys: "DailyBest" + date, "DailyLastDay" (days since 1970), "DailyStreak".
class DailyChallenge {
public:
    // The day whose challenge this run plays; none while the run is no daily challenge.
    static inline std::string day;

    static bool Running() { return !day.empty(); }
    // The track's seed for a day: the same everywhere.
    static std::uint64_t Seed(const CalendarDate& date);
    static int Best(const std::string& date);
    // The streak as it stands on today: the days in a row up to the last one played, or 0 once a day was missed.
    static int Streak(const CalendarDate& today);
    // A run of date's challenge ended at distance: keeps the day's best and moves the streak on. The streak.
    static int Finish(const CalendarDate& date, int distance);
};

}  // namespace dw
