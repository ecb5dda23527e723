#include <gtest/gtest.h>

#include "engine/ui/UISystem.hpp"
#include "ui/UiRig.hpp"

namespace dw {
namespace {

using test::ClickCounter;

// Keys pressed for one thing must not press another: the mouse's click done
// with its button, a card that went before its Close could be pressed.
TEST(ArmedKeys, AClickedButtonIsNotPressedAgainByReturn) {
    test::UiRig rig;
    ClickCounter* counter = nullptr;
    rig.AddButton("Sound", {640, 360}, counter);
    rig.Click({640, 360});
    ASSERT_EQ(counter->clicks, 1);
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_EQ(counter->clicks, 1) << "the click left the button armed for Return";
    EXPECT_EQ(rig.platform.ui->focused(), nullptr);
}

TEST(ArmedKeys, AModalThatWentByItselfLetsNoConfirmOrBackThroughForAMoment) {
    test::UiRig rig;
    ClickCounter* restart = nullptr;
    Button* button = rig.AddButton("Restart", {640, 200}, restart);
    GameObject* card = rig.Element("Card", {640, 360}, {600, 400});
    UISystem& ui = *rig.platform.ui;
    ui.SetFocus(button);
    ui.SetModal(card);
    rig.Frame();
    ui.SetModal(nullptr);
    ui.HoldKeysForAMoment();
    rig.Frame();
    ASSERT_EQ(ui.focused(), button) << "the focus is back where it was";
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(ui.TakeBack());
    EXPECT_EQ(restart->clicks, 0) << "Return meant for the card's Close pressed what lay under it";
    for (int i = 0; i < 40; ++i) rig.Frame();
    rig.Stroke(SDL_SCANCODE_RETURN);
    EXPECT_EQ(restart->clicks, 1) << "a moment later the keys work again";
}

}  // namespace
}  // namespace dw
