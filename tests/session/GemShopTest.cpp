/*
 * Checks the shop where gems buy paint schemes for submarines: reading its JSON file, buying,
 * wearing, and reporting faulty files. Read turns a file into a catalogue and Use makes it the
 * current one, which PaintsOf, Worn and TintOf answer from. What is owned and worn is kept in the
 * main store along with the gems, so the catalogue and the store must both be in place before
 * anything is bought. Both are shared by the process and are put back at the end of the test.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <optional>

#include "engine/data/ContentError.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GemShop.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

std::filesystem::path Write(const test::TempFolder& folder, const std::string& text) {
    const std::filesystem::path file = folder.Path() / "gems.json";
    // The unnamed stream closes at the end of the statement, so the file is complete before anyone
    // reads it.
    std::ofstream(file) << text;
    return file;
}

constexpr const char* kTwoPaints = R"({"continue": 10, "paints": [
    {"id": "dart_coral", "submarine": "submarine_dart", "name": "paint.coral", "tint": [1, 0.5, 0.5], "price": 15},
    {"id": "dart_night", "submarine": "submarine_dart", "name": "paint.night", "tint": [0.5, 0.5, 0.8], "price": 25}]})";

// A paint scheme is bought once with gems, worn by its submarine, and still worn when the game starts again (the
// store opened anew); too few gems buy nothing and change nothing.
TEST(GemShop, APaintBoughtAndWornSurvivesARestart) {
    test::TempFolder folder;
    GemShop::Use(GemShop::Read(Write(folder, kTwoPaints)));
    const std::vector<const PaintScheme*> paints = GemShop::PaintsOf("submarine_dart");
    ASSERT_EQ(paints.size(), 2u);
    // "submarine" is the beginning of "submarine_dart" but owns no paints: the whole id has to
    // match.
    EXPECT_TRUE(GemShop::PaintsOf("submarine").empty());
    {
        // The inner block ends this store's life before the folder is opened again, so the second
        // store can know only what reached the disk.
        KeyValueStore store(folder.Path());
        KeyValueStore::SetMain(&store);
        store.SetInt("NumberOfGems", 30);
        // The first paint costs 15 of the 30 gems. The 15 left are too few for the second at 25,
        // so that purchase is refused below and the balance stays as it is.
        EXPECT_TRUE(GemShop::Buy(*paints[0]));
        EXPECT_EQ(GlobalValue::Gems(), 15);
        // Buying an owned paint reports success without charging, so true means the paint is
        // owned, not that gems were spent.
        EXPECT_TRUE(GemShop::Buy(*paints[0])) << "owned already";
        EXPECT_EQ(GlobalValue::Gems(), 15) << "and not paid for twice";
        EXPECT_FALSE(GemShop::Buy(*paints[1]));
        EXPECT_EQ(GlobalValue::Gems(), 15);
        GemShop::Wear("submarine_dart", paints[1]);
        EXPECT_EQ(GemShop::Worn("submarine_dart"), nullptr) << "a scheme not owned is not worn";
        GemShop::Wear("submarine_dart", paints[0]);
        KeyValueStore::SetMain(nullptr);
    }
    KeyValueStore again(folder.Path());
    KeyValueStore::SetMain(&again);
    // Pointers can be compared across the restart because only the store was opened anew; the
    // catalogue in use is still the one paints was taken from.
    EXPECT_EQ(GemShop::Worn("submarine_dart"), paints[0]);
    // The file gives three numbers for a tint; the fourth, alpha, comes out as 1.
    EXPECT_EQ(GemShop::TintOf("submarine_dart"), (Color{1, 0.5f, 0.5f, 1}));
    EXPECT_EQ(GemShop::TintOf("submarine_bulwark"), Color::white());
    // A null scheme takes the paint off, and white is the tint of a submarine that wears none.
    GemShop::Wear("submarine_dart", nullptr);
    EXPECT_EQ(GemShop::TintOf("submarine_dart"), Color::white()) << "its own colours again";
    KeyValueStore::SetMain(nullptr);
    GemShop::Use({});
}

struct BrokenGems {
    const char* name;
    const char* text;
    const char* place;  // what the error names
};
void PrintTo(const BrokenGems& c, std::ostream* os) { *os << c.name; }

class BrokenGemShop : public ::testing::TestWithParam<BrokenGems> {};

TEST_P(BrokenGemShop, NamesTheFileAndThePlace) {
    test::TempFolder folder;
    try {
        // Reading alone must find the fault. The catalogue never reaches Use, so there is nothing
        // to put back afterwards.
        GemShop::Read(Write(folder, GetParam().text));
        FAIL() << "read";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find(GetParam().place), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find("gems.json"), std::string::npos) << e.what();
    }
}

// Among the faults, a price written as the text "9" is refused instead of converted, a tint part
// of 2 is out of range, and a repeated id is an error even when the two paints belong to different
// submarines. The error points at the second of them, "/paints/1/id".
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenGemShop,
    ::testing::Values(
        BrokenGems{"NoContinuePrice", R"({"paints": []})", "/continue"},
        BrokenGems{"FreeContinue", R"({"continue": 0, "paints": []})", "/continue"},
        BrokenGems{"NoPaints", R"({"continue": 5})", "/paints"},
        BrokenGems{"UnknownKey", R"({"continue": 5, "paints": [], "skins": []})", "/skins"},
        BrokenGems{"TintOutOfRange",
                   R"({"continue": 5, "paints": [{"id": "a", "submarine": "s", "name": "n", "tint": [2, 0, 0], "price": 1}]})",
                   "/paints/0/tint"},
        BrokenGems{"PriceAsText",
                   R"({"continue": 5, "paints": [{"id": "a", "submarine": "s", "name": "n", "tint": [1, 1, 1], "price": "9"}]})",
                   "/paints/0/price"},
        BrokenGems{"IdTwice",
                   R"({"continue": 5, "paints": [{"id": "a", "submarine": "s", "name": "n", "tint": [1, 1, 1], "price": 1},
                                                 {"id": "a", "submarine": "t", "name": "n", "tint": [1, 1, 1], "price": 1}]})",
                   "/paints/1/id"},
        BrokenGems{"NotJson", "{\"continue\": ", "not valid JSON"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
