/*
 * Builds store changes and works out what a key holds after one. The builders fill in just the
 * fields their kind reads and leave the rest at their defaults. AppliedTo then picks the rule by
 * kind and returns the new value without touching the change or the value it was given, so one
 * change can be worked out again against a newer value.
 */
#include "engine/store/StoreChange.hpp"

#include <algorithm>
#include <cstdint>

namespace dw {

StoreChange StoreChange::Set(std::string key, StoreValue value) {
    StoreChange change;
    change.key = std::move(key);
    change.value = std::move(value);
    return change;
}

StoreChange StoreChange::DeleteAll() {
    StoreChange change;
    change.kind = Kind::DeleteAll;
    return change;
}

StoreChange StoreChange::Add(std::string key, int amount, int fallback, int low, int high) {
    StoreChange change;
    change.kind = Kind::Add;
    change.key = std::move(key);
    change.amount = amount;
    change.fallback = fallback;
    change.low = low;
    change.high = high;
    return change;
}

StoreChange StoreChange::Raise(std::string key, int amount, int fallback) {
    StoreChange change;
    change.kind = Kind::Raise;
    change.key = std::move(key);
    change.amount = amount;
    change.fallback = fallback;
    return change;
}

StoreChange StoreChange::Spend(std::string key, int amount, int fallback) {
    StoreChange change = Raise(std::move(key), amount, fallback);
    change.kind = Kind::Spend;
    return change;
}

StoreValue StoreChange::AppliedTo(const StoreValue& before) const {
    const int* number = std::get_if<int>(&before);
    // A missing key, or one holding a float or text, counts as fallback; Set and DeleteAll don't
    // use the count.
    const int count = number ? *number : fallback;
    switch (kind) {
        case Kind::Set:
            return value;
        case Kind::DeleteAll:
            return {};
        case Kind::Add: {
            // Worked out in 64 bits: a count near the top plus a credit must not wrap around.
            const std::int64_t sum = std::int64_t{count} + amount;
            // Needs low <= high. With 95 held, amount 10 and bounds 0..99, the sum 105 becomes 99.
            return static_cast<int>(std::clamp<std::int64_t>(sum, low, high));
        }
        case Kind::Raise:
            return std::max(count, amount);
        case Kind::Spend:
            // All or nothing: with amount 3, a count of 5 becomes 2, while a count of 2 stays 2.
            return count >= amount ? count - amount : count;
    }
    return before;
}

}  // namespace dw
