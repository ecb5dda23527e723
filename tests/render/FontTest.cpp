#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/platform/AssetFolder.hpp"
#include "engine/render/Font.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// Points the asset folder somewhere for one test and back afterwards.
struct AssetRoot {
    explicit AssetRoot(const std::filesystem::path& root) : before(AssetFolder::root()) { AssetFolder::SetRoot(root); }
    ~AssetRoot() { AssetFolder::SetRoot(before); }
    std::filesystem::path before;
};

// A content folder without fonts finds none, though the machine has its own
// (a font that only this machine had would leave a player's screen blank).
TEST(FontTest, ReadsFontsFromTheContentOnly) {
    test::TempFolder content;
    AssetRoot root(content.Path());
    for (const char* systemFont : {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf", "Lato-Regular.ttf"})
        EXPECT_FALSE(Font::FromText(systemFont)) << systemFont;
    EXPECT_EQ(Font().path(), content.Path() / "fonts" / Font::kBody);
}

// Each shipped face opens and draws every letter the shipped languages use.
TEST(FontTest, ShippedFacesHaveTheLanguagesLetters) {
    AssetRoot root(DEEPWAKE_CONTENT_DIR);
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    const std::u32string letters = U"äöüÄÖÜßéèêëàâçÇîïôœùûÿÉÈÀñÑ¿¡áíóúãõÃÕ«»’“”„…–·\u00a0";
    for (std::string_view name : {Font::kBody, Font::kBold, Font::kDisplay}) {
        std::optional<Font> font = Font::FromText(name);
        ASSERT_TRUE(font) << name;
        TTF_Font* open = TTF_OpenFont(font->path().string().c_str(), 24);
        ASSERT_NE(open, nullptr) << name << ": " << TTF_GetError();
        for (char32_t c : letters)
            EXPECT_TRUE(TTF_GlyphIsProvided32(open, c)) << name << " lacks U+" << std::hex << static_cast<int>(c);
        TTF_CloseFont(open);
    }
    TTF_Quit();
}

}  // namespace
}  // namespace dw
