/*
 * Converts days between clock, text and day count, leaving the calendar's rules to std::chrono.
 * Parse refuses days that do not exist; DayNumber does not check its fields again, so it needs a
 * real date.
 */
#include "engine/core/Calendar.hpp"

#include <chrono>
#include <cstdio>

namespace dw {

CalendarDate CalendarDate::Today() {
    using namespace std::chrono;
    const std::time_t now = system_clock::to_time_t(system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    // tm counts years from 1900 and months from 0: 127 and 1 become 2027 and 2.
    return CalendarDate{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday};
}

std::optional<CalendarDate> CalendarDate::Parse(std::string_view text) {
    // The length is tested first, so every index used here and in digits is in range.
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    auto digits = [&](std::size_t from, std::size_t count) -> std::optional<int> {
        int value = 0;
        for (std::size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    const auto y = digits(0, 4), m = digits(5, 2), d = digits(8, 2);
    if (!y || !m || !d) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{*y}, std::chrono::month{static_cast<unsigned>(*m)},
                                          std::chrono::day{static_cast<unsigned>(*d)}};
    // Digits alone would let month 13 or 2027-02-30 through; ok() knows month lengths and leap
    // years.
    if (!ymd.ok()) return std::nullopt;
    return CalendarDate{*y, *m, *d};
}

std::string CalendarDate::ToString() const {
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", year, month, day);
    return text;
}

long long CalendarDate::DayNumber() const {
    const std::chrono::year_month_day ymd{std::chrono::year{year}, std::chrono::month{static_cast<unsigned>(month)},
                                          std::chrono::day{static_cast<unsigned>(day)}};
    return std::chrono::sys_days{ymd}.time_since_epoch().count();
}

}  // namespace dw
