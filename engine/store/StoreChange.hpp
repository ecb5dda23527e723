#pragma once
#include <string>

#include "engine/store/StoreValue.hpp"

namespace dw {

// One change to the store, applied to the value a key holds at the moment it reaches the file, so that
// two copies of the game crediting the same count both count, and a change kept back while the file
// could not be written still means the same when it is written later.
struct StoreChange {
    enum class Kind {
        Set,        // the key holds value (monostate: the key is deleted)
        DeleteAll,  // every key goes
        Add,        // an int count goes up (or down) by amount, from fallback when missing, kept in low..high
        Raise,      // an int count becomes amount when that is more: it never goes down this way
        Spend,      // an int count goes down by amount only when it holds that much
    };
    Kind kind = Kind::Set;
    std::string key;
    StoreValue value;
    int amount = 0;
    int fallback = 0;  // what a missing or unreadable count starts from
    int low = 0;
    int high = 0;

    static StoreChange Set(std::string key, StoreValue value);
    static StoreChange DeleteAll();
    static StoreChange Add(std::string key, int amount, int fallback, int low, int high);
    static StoreChange Raise(std::string key, int amount, int fallback);
    static StoreChange Spend(std::string key, int amount, int fallback);

    // What the key holds after this change, given what it held.
    StoreValue AppliedTo(const StoreValue& before) const;
    // Whether this change can touch key.
    bool Touches(std::string_view other) const { return kind == Kind::DeleteAll || key == other; }
};

}  // namespace dw
