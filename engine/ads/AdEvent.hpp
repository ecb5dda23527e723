#pragma once
#include <string>

namespace dw {

// What a watched rewarded video pays, as the network reports it.
struct AdReward {
    std::string type;
    double amount = 0;
};

// One thing that happened to an ad, reported on the game thread.
struct AdEvent {
    enum class Type { Loaded, FailedToLoad, Opening, Rewarded, Closed };

    Type type = Type::Loaded;
    std::string message;  // why a load failed
    AdReward reward;      // with Rewarded
};

}  // namespace dw
