#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <map>
#include <ostream>
#include <utility>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/Strings.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputNames.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/InputHint.hpp"
#include "engine/ui/RectTransform.hpp"
#include "engine/render/TextFit.hpp"
#include "engine/ui/Text.hpp"
#include "enemies/Submarine.hpp"
#include "ui/BossHealthBar.hpp"
#include "session/GemShop.hpp"
#include "ui/ContinueOffer.hpp"
#include "ui/PaintPicker.hpp"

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

// What a label shows in the language in use: its key's text or its own, or
// for a hint each device's text with the default bindings named in it.
std::vector<std::string> TextsOf(const Text& label) {
    const InputHint* hint = label.gameObject().GetComponent<InputHint>();
    if (!hint) return {label.key.empty() ? label.text : Strings::Get(label.key)};
    const InputBindings bindings = InputBindings::Defaults();
    std::vector<std::string> texts;
    for (const auto& [key, device] : {std::pair{hint->keyboard, InputDevice::Keyboard},
                                      {hint->gamepad, InputDevice::Gamepad}, {hint->touch, InputDevice::Pointer}})
        if (!key.empty()) texts.push_back(InputNames::Fill(Strings::Get(key), bindings, device));
    return texts;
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
    std::map<std::pair<std::filesystem::path, int>, std::unique_ptr<TTF_Font, Closer>> open;
    TTF_Font* Open(const Font& font, int size) {
        auto& f = open[{font.path(), size}];
        if (!f) f.reset(TTF_OpenFont(font.path().string().c_str(), size));
        return f.get();
    }
    // How this text overflows the label's box at this text size, wrapped and
    // drawn smaller as the game does (TextFit); "" when it fits.
    std::string Misfit(const Text& label, const std::string& text, float textScale) {
        const Rect box = RectOf(label.gameObject());
        const int width = static_cast<int>(std::floor(box.width)), height = static_cast<int>(std::floor(box.height));
        std::string problem;
        auto fits = [&](int size) {
            TTF_Font* f = Open(label.font, size);
            if (!f) {
                problem = std::string("no font: ") + TTF_GetError();
                return true;
            }
            SDL_Surface* drawn = TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), SDL_Color{255, 255, 255, 255},
                                                                static_cast<Uint32>(width));
            if (!drawn) {
                problem = std::string("not drawn: ") + TTF_GetError();
                return true;
            }
            const bool fit = TextFit::Fits(f, text, width, height, drawn->w, drawn->h);
            SDL_FreeSurface(drawn);
            problem = fit ? "" : "\"" + text + "\" does not fit a box of " + std::to_string(width) + " x " +
                                     std::to_string(height) + " even at " + std::to_string(size) + " pixels";
            return fit;
        };
        const int size = static_cast<int>(std::lround(label.fontSize * textScale));
        fits(TextFit::Size(size, TextFit::Smallest(label.fontSize), fits));
        return problem;
    }
};

struct Case {
    const char* scene;
    const char* language;
    float textScale;
};

void PrintTo(const Case& c, std::ostream* out) { *out << c.scene << " in " << c.language << " at " << c.textScale; }

// A case's scene built from the shipped content, in its language (English again once done), with the fonts to
// measure its labels.
struct BuiltScene {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    TemplateLibrary templates{world, project};
    SceneLoader loader{world, project, templates};
    Fonts fonts;
    std::vector<GameObject*> roots;

    explicit BuiltScene(const Case& c) {
        Strings::Use(c.language, DEEPWAKE_CONTENT_DIR);
        world.project = &project;
        roots = loader.Build(std::string("scenes/") + c.scene + ".json");
    }
    ~BuiltScene() { Strings::Use(Strings::kFallback, DEEPWAKE_CONTENT_DIR); }
    template <class T>
    std::vector<T*> All() {
        std::vector<T*> found;
        for (GameObject* root : roots) root->GetComponentsInChildren(found, true);
        return found;
    }
};

class TextFitTest : public ::testing::TestWithParam<Case> {};

// Every label the scenes ship with fits its box in every language and at
// every text size, wrapped and drawn smaller by the game's rule (a hint with
// the default controls named in it, for each device): a title that needs
// more than its plate would run out of it.
TEST_P(TextFitTest, EveryShippedLabelFitsItsBox) {
    const Case& c = GetParam();
    BuiltScene scene(c);
    Fonts& fonts = scene.fonts;
    ASSERT_TRUE(fonts.started) << TTF_GetError();
    const std::vector<Text*> labels = scene.All<Text>();
    ASSERT_FALSE(labels.empty());
    for (const Text* label : labels) {
        if (Scaled(label->gameObject())) continue;
        for (const std::string& text : TextsOf(*label)) {
            if (text.empty()) continue;
            EXPECT_EQ(fonts.Misfit(*label, text, c.textScale), "") << PathOf(label->gameObject());
        }
    }
}

class BossNameFitTest : public ::testing::TestWithParam<Case> {};

// The bar a boss fight shows names the boss: every boss's name fits the
// bar's box in every language and at every text size.
TEST_P(BossNameFitTest, EveryBossNameFitsTheBossBar) {
    const Case& c = GetParam();
    BuiltScene scene(c);
    Fonts& fonts = scene.fonts;
    ASSERT_TRUE(fonts.started) << TTF_GetError();
    const std::vector<BossHealthBar*> bars = scene.All<BossHealthBar>();
    ASSERT_FALSE(bars.empty());
    const BossHealthBar* bar = bars.front();
    ASSERT_TRUE(bar->nameLabel);
    int bosses = 0;
    for (const auto& file : std::filesystem::directory_iterator(std::filesystem::path(DEEPWAKE_CONTENT_DIR) / "templates")) {
        const std::string name = file.path().stem().string();
        if (name.rfind("boss_", 0) != 0) continue;
        const auto* boss = scene.templates.Get(name).GetComponent<Submarine>();
        if (!boss) continue;
        ++bosses;
        EXPECT_NE(Strings::Find(boss->bossName), nullptr) << name << ": " << boss->bossName;
        EXPECT_EQ(fonts.Misfit(*bar->nameLabel, Strings::Get(boss->bossName), c.textScale), "") << name;
    }
    EXPECT_EQ(bosses, 5) << "one boss a sea";
}

std::vector<Case> EveryBossBarCase() {
    std::vector<Case> cases;
    for (std::string_view language : Strings::kLanguages)
        for (float scale : {1.0f, 1.25f, 1.5f}) cases.push_back({"Playing Campaign", language.data(), scale});
    return cases;
}

std::string LanguageAndScale(const ::testing::TestParamInfo<Case>& info) {
    std::string name = std::string(info.param.language) + "_" +
                       std::to_string(static_cast<int>(std::lround(info.param.textScale * 100)));
    std::erase_if(name, [](char ch) { return ch == '-'; });
    return name;
}

INSTANTIATE_TEST_SUITE_P(Bosses, BossNameFitTest, ::testing::ValuesIn(EveryBossBarCase()), LanguageAndScale);

class GemLabelFitTest : public ::testing::TestWithParam<Case> {};

// Labels the game fills in itself, with the largest figures they meet, fit in every language and at every text
// size: the continue on the end panels (its price and the gems there are) and the shipyard's paint schemes (each
// scheme's name, its price, WEAR and WORN).
TEST_P(GemLabelFitTest, EveryGemLabelFitsWithWhatItShows) {
    const Case& c = GetParam();
    BuiltScene scene(c);
    Fonts& fonts = scene.fonts;
    ASSERT_TRUE(fonts.started) << TTF_GetError();
    const std::vector<ContinueOffer*> offers = scene.All<ContinueOffer>();
    const std::vector<PaintPicker*> pickers = scene.All<PaintPicker>();
    EXPECT_EQ(offers.size() + pickers.size(), std::string_view(c.scene) == "Menu" ? 3u : 2u) << "two end panels, three cards";
    for (const ContinueOffer* offer : offers) {
        ASSERT_TRUE(offer->label && offer->balance);
        EXPECT_EQ(fonts.Misfit(*offer->label, Strings::Count("play.continue", 999), c.textScale), "");
        EXPECT_EQ(fonts.Misfit(*offer->balance, Strings::Count("play.gemsLeft", 99999), c.textScale), "");
    }
    const GemPrices prices = GemShop::Read(std::filesystem::path(DEEPWAKE_CONTENT_DIR) / "gems.json");
    for (const PaintPicker* picker : pickers) {
        ASSERT_TRUE(picker->paintName && picker->action);
        EXPECT_EQ(fonts.Misfit(*picker->paintName, Strings::Get("paint.own"), c.textScale), "");
        for (const PaintScheme& paint : prices.paints)
            EXPECT_EQ(fonts.Misfit(*picker->paintName, Strings::Get(paint.name), c.textScale), "") << paint.name;
        for (const std::string& action : {Strings::Get("shop.wear"), Strings::Get("shop.worn"), Strings::Number(999)})
            EXPECT_EQ(fonts.Misfit(*picker->action, action, c.textScale), "");
    }
}

std::vector<Case> EveryGemLabelCase() {
    std::vector<Case> cases;
    for (const char* scene : {"Playing Campaign", "Menu"})
        for (std::string_view language : Strings::kLanguages)
            for (float scale : {1.0f, 1.25f, 1.5f}) cases.push_back({scene, language.data(), scale});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scenes, GemLabelFitTest, ::testing::ValuesIn(EveryGemLabelCase()), [](const auto& info) {
    std::string name = std::string(info.param.scene) + "_" + LanguageAndScale(info);
    std::erase_if(name, [](char ch) { return ch == ' '; });
    return name;
});


std::vector<Case> EveryCase() {
    std::vector<Case> cases;
    for (const char* scene : {"Start", "Menu", "Playing Campaign", "Playing Endless", "Tutorial"})
        for (std::string_view language : Strings::kLanguages)
            for (float scale : {1.0f, 1.25f, 1.5f}) cases.push_back({scene, language.data(), scale});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Scenes, TextFitTest, ::testing::ValuesIn(EveryCase()), [](const auto& info) {
    std::string name = std::string(info.param.scene) + "_" + info.param.language + "_" +
                       std::to_string(static_cast<int>(std::lround(info.param.textScale * 100)));
    std::erase_if(name, [](char ch) { return ch == ' ' || ch == '-'; });
    return name;
});

}  // namespace
}  // namespace dw
