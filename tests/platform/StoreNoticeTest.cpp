/*
 * Checks the text shown to the player when saving goes wrong, and how long it stays on screen. The
 * table cases prepare a sound or broken folder, open a store on it and compare the notice made
 * from that store. The last test adds a notice as an overlay on a white view and reads pixels
 * inside and above its strip.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/app/StoreNotice.hpp"
#include "engine/render/Camera.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "support/HeadlessPlatform.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct StoreCase {
    // A plain function pointer, so the lambdas in the table cannot capture; they get the temporary
    // folder as their argument.
    const char* name;
    // Prepares the place and returns the folder to open the store in.
    std::filesystem::path (*make)(const test::TempFolder& temp);
    const char* says;  // the start of the notice; empty: no notice
};
void PrintTo(const StoreCase& c, std::ostream* os) { *os << c.name; }

class StoreNoticeText : public ::testing::TestWithParam<StoreCase> {};

TEST_P(StoreNoticeText, TellsThePlayerWhatTheLogSays) {
    test::TempFolder temp;
    KeyValueStore store(GetParam().make(temp));
    const std::string text = StoreNotice::TextFor(store);
    // The empty case needs an exact comparison, because each text starts with an empty prefix and
    // the check below would pass for it.
    if (*GetParam().says == '\0') {
        EXPECT_EQ(text, "");
    } else {
        // Searching backwards from position 0 can match only at the start, so this is a prefix
        // test; the rest of the notice may vary.
        EXPECT_EQ(text.rfind(GetParam().says, 0), 0u) << text;
    }
}

// A plain file named saves stands where a folder is needed, so creating the folder fails. In the
// other broken row 8192 letters x take the place of a database.
const StoreCase kStores[] = {
    {"Sound", [](const test::TempFolder& temp) { return temp.Path(); }, ""},
    {"FolderIsAFile",
     [](const test::TempFolder& temp) {
         std::ofstream(temp / "saves") << "a file";
         return temp / "saves";
     },
     "Progress will not be saved this session: cannot create the folder"},
    {"UnreadableSaveFile",
     [](const test::TempFolder& temp) {
         std::ofstream(temp / "progress.db") << std::string(8192, 'x');
         return temp.Path();
     },
     "The save file could not be read, so the game starts afresh; the old file is kept as progress.db.corrupt-"},
};

INSTANTIATE_TEST_SUITE_P(Stores, StoreNoticeText, ::testing::ValuesIn(kStores),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(StoreNotice, CoversTheBottomOfTheViewForItsSecondsOnly) {
    test::HeadlessPlatform p;
    p.world.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = {1, 1, 1, 1};
    auto& notice = p.world.AddSystem<StoreNotice>(p.world, "Progress will not be saved this session: a test");
    p.render->AddOverlay(&notice);
    notice.seconds = 0.5f;
    // At the strip's left end, clear of its text.
    EXPECT_FALSE(p.Draw().At(4, 716).Near({1, 1, 1, 1}, 8));
    EXPECT_TRUE(p.Draw().At(4, 600).Near({1, 1, 1, 1}, 8)) << "above the strip";
    while (p.world.time.unscaledTime() <= notice.seconds) p.world.Frame(1.0f / 60);
    EXPECT_TRUE(p.Draw().At(4, 716).Near({1, 1, 1, 1}, 8)) << "gone after its seconds";
}

}  // namespace
}  // namespace dw
