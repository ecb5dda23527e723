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
#include "engine/ui/Canvas.hpp"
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
};

class TextFitTest : public ::testing::TestWithParam<const char*> {};

// Every label the scenes ship with fits its box at the design size, as the
// game wraps it: a title that takes a second line runs out of its plate.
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
        const GameObject& o = label->gameObject();
        if (label->text.empty() || Scaled(o)) continue;
        const Rect box = RectOf(o);
        TTF_Font* f = fonts.Open(label->font, static_cast<int>(std::lround(label->fontSize)));
        ASSERT_NE(f, nullptr) << PathOf(o) << ": " << TTF_GetError();
        SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, label->text.c_str(), SDL_Color{255, 255, 255, 255},
                                                            static_cast<Uint32>(std::floor(box.width)));
        ASSERT_NE(drawn, nullptr) << PathOf(o);
        // A line's height holds room below and above the letters, so one line
        // may be a little taller than its box; a second line may not.
        const float lineSkip = static_cast<float>(TTF_FontLineSkip(f));
        const int lines = static_cast<int>(std::lround(drawn->h / lineSkip));
        const int room = std::max(1, static_cast<int>(std::floor(box.height / lineSkip + 0.25f)));
        EXPECT_TRUE(drawn->w <= box.width + 0.5f && lines <= room)
            << PathOf(o) << " \"" << label->text << "\": " << drawn->w << " pixels wide in " << lines
            << " lines, in a box of " << box.width << " x " << box.height << " that holds " << room;
        SDL_FreeSurface(drawn);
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
