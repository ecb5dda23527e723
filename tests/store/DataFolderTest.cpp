/*
 * Checks that the default data folder is created under XDG_DATA_HOME, pointed at a temporary
 * folder for the length of one call.
 */
#include "engine/store/DataFolder.hpp"

#include "support/TempFolder.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace dw {
namespace {

TEST(DataFolder, IsTheGamesFolderInTheUsersDataHome) {
    test::TempFolder home;
    const char* previous = std::getenv("XDG_DATA_HOME");
    // Copied, as setenv may invalidate the pointer from getenv. The variable belongs to the whole
    // process, so it is put back before the checks.
    std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
    ::setenv("XDG_DATA_HOME", home.Path().c_str(), 1);

    const std::filesystem::path folder = DataFolder::Default();

    if (saved) {
        ::setenv("XDG_DATA_HOME", saved->c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }
    EXPECT_TRUE(std::filesystem::is_directory(home / "deepwake-studio" / "deepwake"));
    EXPECT_TRUE(std::filesystem::equivalent(folder, home / "deepwake-studio" / "deepwake")) << folder;
}

}  // namespace
}  // namespace dw
