/*
 * Checks that the menu's picture follows the submarine picked through GlobalValue: each pick is
 * stored, one frame runs, and the sprite's asset name is compared.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/ui/Image.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GlobalValue.hpp"
#include "support/ShippedScene.hpp"

namespace dw {
namespace {

// Gives an empty name while no sprite is set, so a missing picture fails the comparison instead of
// being dereferenced.
std::string Shown(const test::ShippedScene& s) {
    const Image* picture = s.Object("Menu/Minnow")->GetComponent<Image>();
    return picture->sprite ? picture->sprite.asset()->name : "";
}

TEST(PickedSubmarine, TheMenuShowsTheSubmarinePickedInTheShipyard) {
    test::ShippedScene s("Menu");
    s.Frame(2);
    EXPECT_EQ(Shown(s), "sub_0.svg") << "a new player has the first one";
    const auto& kinds = CharacterHolder::Instance->Characters;
    // Stops here on any other count, since indices 2 and 1 are read next.
    ASSERT_EQ(kinds.size(), 3u);
    GlobalValue::CharacterPicked(CharacterHolder::IdentityOf(*kinds[2]), true);
    s.Frame();
    EXPECT_EQ(Shown(s), "bulwark_0.svg");
    GlobalValue::CharacterPicked(CharacterHolder::IdentityOf(*kinds[1]), true);
    s.Frame();
    EXPECT_EQ(Shown(s), "dart_0.svg");
}

}  // namespace
}  // namespace dw
