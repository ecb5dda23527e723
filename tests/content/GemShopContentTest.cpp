/*
 * Reads the shop's prices from the shipped content and holds them against the submarine templates
 * and the language tables beside them. Failed expectations don't stop the loops, so one run lists
 * each missing template or name.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <set>

#include "engine/data/StringTable.hpp"
#include "engine/data/Strings.hpp"
#include "session/GemShop.hpp"

namespace dw {
namespace {

// The shipped prices read, every submarine has schemes to choose from, and every language names each scheme.
TEST(GemShopContent, EveryPaintIsForAShippedSubmarineAndNamedInEveryLanguage) {
    const std::filesystem::path content = DEEPWAKE_CONTENT_DIR;
    const GemPrices prices = GemShop::Read(content / "gems.json");
    EXPECT_GT(prices.continuePrice, 0);
    std::set<std::string> submarines;
    for (const PaintScheme& paint : prices.paints) {
        EXPECT_TRUE(std::filesystem::exists(content / "templates" / (paint.submarine + ".json"))) << paint.submarine;
        submarines.insert(paint.submarine);
    }
    // Equality works both ways: a submarine left without a scheme fails here, and so does a scheme
    // for a fourth one, even if that one has a template.
    EXPECT_EQ(submarines, (std::set<std::string>{"submarine", "submarine_dart", "submarine_bulwark"}));
    for (std::string_view language : Strings::kLanguages) {
        const StringTable table = StringTable::Load(content, "strings/" + std::string(language) + ".json");
        for (const PaintScheme& paint : prices.paints) EXPECT_NE(table.Find(paint.name), nullptr) << language << ": " << paint.name;
    }
}

}  // namespace
}  // namespace dw
