/*
 * Checks how achievements defined in a JSON file are read, earned and announced, and how a faulty
 * file is reported. The tests write a file to a temporary folder and read it; the first then makes
 * the result the list in use and checks play events against it. The list in use and the main store
 * are shared by the whole process, so the fixture sets the store before a test and clears both
 * afterwards. The broken files are only read, never put in use, so they need no such cleaning up.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/data/ContentError.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/Achievements.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

std::filesystem::path Write(const test::TempFolder& folder, const std::string& text) {
    const std::filesystem::path file = folder.Path() / "achievements.json";
    // The stream is a temporary that closes at the end of this statement, so the text is in the
    // file before the path is handed to a reader.
    std::ofstream(file) << text;
    return file;
}

struct AchievementsStore : ::testing::Test {
    // The folder is declared before the store because the store is opened on its path; members are
    // destroyed in reverse, so the store goes first.
    test::TempFolder folder;
    KeyValueStore store{folder.Path()};
    AchievementsStore() { KeyValueStore::SetMain(&store); }
    ~AchievementsStore() override {
        // This body runs while the store member still exists, so the main pointer is cleared
        // before it could dangle.
        Achievements::Use({});
        KeyValueStore::SetMain(nullptr);
    }
};

TEST_F(AchievementsStore, OneAddedToTheFileIsEarnedWithNoCodeOfItsOwn) {
    const std::string file = R"({"achievements": [
        {"id": "first", "kind": "levelsWon", "count": 1, "title": "a.first", "goal": "a.first.goal"},
        {"id": "deep_300", "kind": "endlessDistance", "metres": 300, "title": "a.deep", "goal": "a.deep.goal"},
        {"id": "clean_2", "kind": "flawlessLevel", "level": 2, "title": "a.clean", "goal": "a.clean.goal"}]})";
    Achievements::Use(Achievements::Read(Write(folder, file)));
    ASSERT_EQ(Achievements::All().size(), 3u);

    AchievementEvent far;
    // 320 metres passes the 300 asked by "deep_300"; no level has been won yet, so it is the only
    // one earned.
    far.endlessDistance = 320;
    ASSERT_EQ(Achievements::Check(far).size(), 1u);
    EXPECT_TRUE(Achievements::Earned(Achievements::All()[1]));
    EXPECT_TRUE(Achievements::Check(far).empty()) << "earned once only";

    AchievementEvent hitWin;
    hitWin.levelWon = 2;
    hitWin.hitsTaken = 1;
    GlobalValue::LevelPass(2);
    const auto earned = Achievements::Check(hitWin);
    // "clean_2" asks for level 2 and that level was won, but the one hit taken rules it out;
    // "deep_300" was earned before and is not returned again. That leaves "first".
    ASSERT_EQ(earned.size(), 1u);
    EXPECT_EQ(earned[0]->id, "first");
    EXPECT_FALSE(Achievements::Earned(Achievements::All()[2])) << "a win with a hit is not flawless";

    // Announcements come in the order of earning, not of the file: "deep_300" is second in the
    // file but was earned first. Each call takes one off, and null means none are waiting.
    EXPECT_EQ(Achievements::NextToAnnounce()->id, "deep_300");
    EXPECT_EQ(Achievements::NextToAnnounce()->id, "first");
    EXPECT_EQ(Achievements::NextToAnnounce(), nullptr);
}

struct BrokenCase {
    const char* name;
    const char* text;
    const char* place;  // the JSON pointer the error names
};
void PrintTo(const BrokenCase& c, std::ostream* os) { *os << c.name; }

class BrokenAchievements : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenAchievements, NameTheFileAndThePlace) {
    test::TempFolder folder;
    try {
        Achievements::Read(Write(folder, GetParam().text));
        // FAIL records the failure and returns from the test; it throws nothing here that the
        // catch below would have to handle.
        FAIL() << "read a broken file";
    } catch (const ContentError& e) {
        EXPECT_NE(std::string(e.what()).find("achievements.json"), std::string::npos) << e.what();
        EXPECT_NE(std::string(e.what()).find(GetParam().place), std::string::npos) << e.what();
    }
}

// Places count entries from 0, so the repeated id is reported at "/achievements/1/id", the second
// entry and not the first. The case names become part of the test names, so they must be unique
// and hold only letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Achievements, BrokenAchievements,
    ::testing::Values(
        BrokenCase{"NoList", R"({"medals": []})", "/achievements"},
        BrokenCase{"UnknownKind", R"({"achievements": [{"id": "a", "kind": "fly", "count": 1, "title": "t", "goal": "g"}]})",
                   "/achievements/0/kind"},
        BrokenCase{"NoFigure", R"({"achievements": [{"id": "a", "kind": "seaStars", "count": 1, "title": "t", "goal": "g"}]})",
                   "/achievements/0/sea"},
        BrokenCase{"ZeroFigure", R"({"achievements": [{"id": "a", "kind": "levelsWon", "count": 0, "title": "t", "goal": "g"}]})",
                   "/achievements/0/count"},
        BrokenCase{"TwiceTheSameId", R"({"achievements": [
            {"id": "a", "kind": "levelsWon", "count": 1, "title": "t", "goal": "g"},
            {"id": "a", "kind": "levelsWon", "count": 2, "title": "t", "goal": "g"}]})", "/achievements/1/id"},
        BrokenCase{"NoTitle", R"({"achievements": [{"id": "a", "kind": "levelsWon", "count": 1, "goal": "g"}]})",
                   "/achievements/0/title"},
        BrokenCase{"NotJson", "{\"achievements\": [", ""}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
