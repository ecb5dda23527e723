#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputNames.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputHint.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/ui/Text.hpp"

namespace dw {
namespace {

// Where a label's rectangle lies on the canvas (design pixels, scale 1).
Rect RectOf(const GameObject& o) {
    const RectTransform* r = o.GetComponent<RectTransform>();
    if (!r) return Canvas::rect();
    const Transform* parent = o.transform().parent();
    return r->LayoutIn(parent ? RectOf(parent->gameObject()) : Canvas::rect());
}

// Whether the label or one of its parents is drawn at another scale, which
// this check does not follow.
bool Scaled(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent()) {
        Vector3 s = t->localScale();
        if (s.x != 1 || s.y != 1) return true;
    }
    return false;
}

std::string PathOf(const GameObject& o) {
    std::string path = o.name;
    for (const Transform* t = o.transform().parent(); t; t = t->parent()) path = t->gameObject().name + "/" + path;
    return path;
}

// What a label shows: its text, or for a hint each device's text with the
// default bindings named in it.
std::vector<std::string> TextsOf(const Text& label) {
    const InputHint* hint = label.gameObject().GetComponent<InputHint>();
    if (!hint) return {label.text};
    const InputBindings bindings = InputBindings::Defaults();
    return {InputNames::Fill(hint->keyboard, bindings, InputDevice::Keyboard),
            InputNames::Fill(hint->gamepad, bindings, InputDevice::Gamepad),
            InputNames::Fill(hint->touch, bindings, InputDevice::Pointer)};
}

struct Fonts {
    Fonts() { started = TTF_Init() == 0; }
    ~Fonts() {
        open.clear();
        if (started) TTF_Quit();
    }
    struct Closer {
        void operator()(TTF_Font* f) const { TTF_CloseFont(f); }
    };
    bool started = false;
    std::vector<std::unique_ptr<TTF_Font, Closer>> open;
    TTF_Font* Open(const Font& font, int size) {
        TTF_Font* f = TTF_OpenFont(font.path().string().c_str(), size);
        if (f) open.emplace_back(f);
        return f;
    }
    // How this text overflows the label's box, wrapped as the game wraps it; "" when it fits.
    std::string Misfit(const Text& label, const std::string& text) {
        const Rect box = RectOf(label.gameObject());
        TTF_Font* f = Open(label.font, static_cast<int>(std::lround(label.fontSize)));
        if (!f) return std::string("no font: ") + TTF_GetError();
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                            static_cast<Uint32>(std::floor(box.width)));
        if (!drawn) return std::string("not drawn: ") + TTF_GetError();
        // A line's height holds room below and above the letters, so one line
        // may be a little taller than its box; a second line may not.
        const float lineSkip = static_cast<float>(TTF_FontLineSkip(f));
        const int lines = static_cast<int>(std::lround(drawn->h / lineSkip));
        const int room = std::max(1, static_cast<int>(std::floor(box.height / lineSkip + 0.25f)));
        const int width = drawn->w;
        SDL_FreeSurface(drawn);
        if (width <= box.width + 0.5f && lines <= room) return "";
        return "\"" + text + "\": " + std::to_string(width) + " pixels wide in " + std::to_string(lines) +
               " lines, in a box of " + std::to_string(static_cast<int>(box.width)) + " x " +
               std::to_string(static_cast<int>(box.height)) + " that holds " + std::to_string(room);
    }
};

class TextFitTest : public ::testing::TestWithParam<const char*> {};

// Every label the scenes ship with fits its box at the design size, as the
// game wraps it (a hint with the default controls named in it, for each
// device): a title that takes a second line runs out of its plate.
TEST_P(TextFitTest, EveryShippedLabelFitsItsBox) {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    world.project = &project;
    TemplateLibrary templates{world, project};
    SceneLoader loader{world, project, templates};
    Fonts fonts;
    ASSERT_TRUE(fonts.started) << TTF_GetError();
    std::vector<Text*> labels;
    for (GameObject* root : loader.Build(std::string("scenes/") + GetParam() + ".json"))
        root->GetComponentsInChildren(labels, true);
    ASSERT_FALSE(labels.empty());
    for (const Text* label : labels) {
        if (Scaled(label->gameObject())) continue;
        for (const std::string& text : TextsOf(*label)) {
            if (text.empty()) continue;
            EXPECT_EQ(fonts.Misfit(*label, text), "") << PathOf(label->gameObject());
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFitTest,
                         ::testing::Values("Start", "Menu", "Playing Campaign", "Playing Endless", "Tutorial"),
                         [](const auto& info) {
                             std::string name = info.param;
                             std::erase(name, ' ');
                             return name;
                         });

}  // namespace
}  // namespace dw
