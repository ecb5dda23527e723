/*
 * Looks up the title and goal keys of each achievement in each language's string table, so a
 * missing translation fails with its language and key.
 */
#include <gtest/gtest.h>

#include <filesystem>

#include "engine/data/StringTable.hpp"
#include "engine/data/Strings.hpp"
#include "session/Achievements.hpp"

namespace dw {
namespace {

// The shipped list reads, and every language names each achievement and its goal.
TEST(AchievementsContent, EveryOneReadsAndIsNamedInEveryLanguage) {
    const std::filesystem::path content = DEEPWAKE_CONTENT_DIR;
    const std::vector<Achievement> all = Achievements::Read(content / "achievements.json");
    // With an empty list the loops below would pass without having checked anything.
    ASSERT_FALSE(all.empty());
    for (std::string_view language : Strings::kLanguages) {
        const StringTable table = StringTable::Load(content, "strings/" + std::string(language) + ".json");
        for (const Achievement& a : all) {
            EXPECT_NE(table.Find(a.title), nullptr) << language << ": " << a.title;
            EXPECT_NE(table.Find(a.goal), nullptr) << language << ": " << a.goal;
        }
    }
}

}  // namespace
}  // namespace dw
