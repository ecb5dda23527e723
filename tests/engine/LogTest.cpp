/*
 * Starts the log four times on one path in a temporary folder and checks how the files of older
 * runs are shifted and dropped. It also shows that debug lines stay out by default.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/core/Log.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

// A file that cannot be opened reads as empty text, so a missing log fails the search for its run.
std::string Read(const std::filesystem::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LogTest, EachRunStartsAFreshFileAndTheLastThreeRunsAreKept) {
    test::TempFolder folder;
    const std::filesystem::path file = folder / "deepwake.log";
    // One run more than is kept, so the oldest file has to go.
    for (int run = 1; run <= 4; ++run) {
        Log::ToFile(file.string());
        Log::Info("run " + std::to_string(run));
        Log::Debug("a sound played in run " + std::to_string(run));
    }
    Log::ToFile("");
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) files += entry.is_regular_file();
    EXPECT_EQ(files, Log::kRunsKept);
    // After run 4 the plain name holds run 4, .1 holds run 3 and .2 holds run 2, while run 1 is
    // gone. not_ names a neighbouring run that would turn up if files were appended to or shifted
    // wrongly.
    const struct {
        const char* name;
        const char* holds;
        const char* not_;
    } kept[] = {{"deepwake.log", "run 4", "run 3"}, {"deepwake.1.log", "run 3", "run 4"}, {"deepwake.2.log", "run 2", "run 1"}};
    for (const auto& k : kept) {
        const std::string text = Read(folder / k.name);
        EXPECT_NE(text.find(k.holds), std::string::npos) << k.name << ":\n" << text;
        EXPECT_EQ(text.find(k.not_), std::string::npos) << k.name << ":\n" << text;
        EXPECT_EQ(text.find("a sound played"), std::string::npos) << "debug lines are dropped by default";
    }
}

}  // namespace
}  // namespace dw
