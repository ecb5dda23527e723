/*
 * Checks that the game finds its content from wherever its program lies, first through the lookup
 * alone and then through real installs. The lookup cases build small folder trees in a temporary
 * folder and ask for the content from the program's folder. The install cases run cmake, the
 * desktop validators and the game itself as shell commands, and judge them by exit code and
 * output.
 */
#include <SDL_image.h>
#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "engine/platform/ContentLookup.hpp"
#include "support/Shell.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

namespace fs = std::filesystem;

using test::Shell;

// An empty JSON object is enough here: the lookup cases need project.json to be there, not to
// describe a game.
void MakeContent(const fs::path& at) {
    fs::create_directories(at);
    std::ofstream(at / "project.json") << "{}";
}

struct Layout {
    const char* name;
    const char* program;  // the program's folder, under the test's folder
    const char* content;  // where the content is; nullptr for none
};
void PrintTo(const Layout& c, std::ostream* os) { *os << c.name; }

class ContentLookupTest : public ::testing::TestWithParam<Layout> {};

TEST_P(ContentLookupTest, FindsTheContentFromTheProgramsFolder) {
    const Layout& c = GetParam();
    test::TempFolder root;
    fs::create_directories(root / c.program);
    // A folder named content without project.json is not content.
    fs::create_directories(root / "elsewhere" / "content");
    // This comes after the program's folder is made; create_directories accepts parents that
    // already exist, as build does in the BuildTree row.
    if (c.content) MakeContent(root / c.content);
    std::optional<fs::path> found = ContentLookup::Find(root / c.program);
    if (!c.content) {
        EXPECT_FALSE(found.has_value()) << *found;
        return;
    }
    ASSERT_TRUE(found.has_value());
    // Compares the folders themselves, not their spelling, so a result that goes through .. still
    // counts.
    EXPECT_TRUE(fs::equivalent(*found, root / c.content));
}

// The content lies in the program's folder, in share beside its bin, or in the folder above it. In
// Nowhere the program is in elsewhere/bin, and elsewhere/content lacks project.json, so a search
// by folder name alone would wrongly succeed.
const Layout kLayouts[] = {
    {"BuildTree", "build", "build/content"},
    {"Installed", "usr/bin", "usr/share/deepwake/content"},
    {"BelowTheBuildTree", "build/tests", "build/content"},
    {"Nowhere", "elsewhere/bin", nullptr},
};

INSTANTIATE_TEST_SUITE_P(Layouts, ContentLookupTest, ::testing::ValuesIn(kLayouts),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(InstallTest, AnInstalledTreeRunsFromAnyFolderEvenMovedAndListsTheGameOnTheDesktop) {
    test::TempFolder root;
    auto install = Shell("cmake --install " + std::string(DEEPWAKE_BUILD_DIR) + " --prefix " + (root / "a").string());
    ASSERT_EQ(install.exitCode, 0) << install.out;
    // The whole tree moves: nothing in it may point back at where it was made, or at the sources.
    fs::rename(root / "a", root / "b");
    const fs::path share = root / "b" / "share";
    const std::string id = DEEPWAKE_APP_ID;

    auto desktop = Shell("desktop-file-validate " + (share / "applications" / (id + ".desktop")).string());
    EXPECT_EQ(desktop.exitCode, 0) << desktop.out;
    auto metainfo = Shell("appstreamcli validate --no-net --strict " + (share / "metainfo" / (id + ".metainfo.xml")).string());
    EXPECT_EQ(metainfo.exitCode, 0) << metainfo.out;
    EXPECT_TRUE(fs::exists(share / "icons/hicolor/scalable/apps" / (id + ".svg")));
    for (int size : {16, 32, 48, 64, 128, 256}) {
        const std::string folder = std::to_string(size) + "x" + std::to_string(size);
        SDL_Surface* icon = IMG_Load((share / "icons/hicolor" / folder / "apps" / (id + ".png")).string().c_str());
        // Stops the test here, because the size checks below read through the pointer.
        ASSERT_NE(icon, nullptr) << folder;
        EXPECT_EQ(icon->w, size);
        EXPECT_EQ(icon->h, size);
        SDL_FreeSurface(icon);
    }

    // Starts the game from an unrelated folder, so content found relative to the working directory
    // would not do.
    fs::create_directories(root / "elsewhere");
    auto played = Shell("cd " + (root / "elsewhere").string() + " && " + (root / "b" / "bin" / "deepwake").string() +
                       " --headless --frames 30 --data-dir " + (root / "data").string());
    EXPECT_EQ(played.exitCode, 0) << played.out;
    EXPECT_NE(played.out.find("RESULT outcome=none"), std::string::npos) << played.out;
}

TEST(InstallTest, AProgramWithoutContentSaysWhereItLooked) {
    test::TempFolder root;
    fs::create_directories(root / "bin");
    // Copies the program alone, which leaves no content beside it or in share.
    fs::copy_file(DEEPWAKE_APP_PATH, root / "bin" / "deepwake");
    auto played = Shell((root / "bin" / "deepwake").string() + " --headless --frames 1 --data-dir " + (root / "data").string());
    EXPECT_EQ(played.exitCode, 3);
    EXPECT_NE(played.out.find("no game content"), std::string::npos) << played.out;
    // The message has to name the installed place worked out from the program's folder: bin leads
    // to share/deepwake/content next to it.
    EXPECT_NE(played.out.find((root / "share" / "deepwake" / "content").string()), std::string::npos) << played.out;
}

}  // namespace
}  // namespace dw
