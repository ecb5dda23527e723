#pragma once
#include <string>

#include "engine/core/World.hpp"

namespace dw {

// The rate button: opens the game's page in the store. The address is
// configuration; only a web address or a store address (appstream://...)
// ever opens, and a button whose address would not open hides itself.
class Rate : public Behaviour {
public:
    std::string rateLink = "the store page of the game";

    static void Reflect(TypeBuilder<Rate>& t);

    void Start() override;

    void RateUs();
    // Whether rateLink is an address the link service opens.
    bool linkOpens() const;
};

}  // namespace dw
