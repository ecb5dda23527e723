#pragma once
#include <optional>
#include <string>
#include <string_view>

namespace dw {

// A day of the civil calendar, as players name it: what records are dated with and what the daily
// challenge is seeded by. Read from the local clock; nothing stored depends on that clock being right.
struct CalendarDate {
    int year = 1970;
    int month = 1;  // 1..12
    int day = 1;    // 1..31

    // Today by the local clock.
    static CalendarDate Today();
    // "YYYY-MM-DD" of a real day (2027-02-30 is none); nothing for anything else.
    static std::optional<CalendarDate> Parse(std::string_view text);
    // "YYYY-MM-DD".
    std::string ToString() const;
    // Days since 1970-01-01 (negative before it).
    long long DayNumber() const;

    friend bool operator==(const CalendarDate&, const CalendarDate&) = default;
};

}  // namespace dw
