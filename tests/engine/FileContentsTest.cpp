#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <string>

#include "engine/core/FileContents.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct FileCase {
    const char* name;
    void (*make)(const std::filesystem::path& file);
    const char* problem;  // empty: the file reads whole
};
void PrintTo(const FileCase& c, std::ostream* os) { *os << c.name; }

class ReadingAFile : public ::testing::TestWithParam<FileCase> {};

TEST_P(ReadingAFile, GivesItsBytesOrSaysWhyNot) {
    const FileCase& c = GetParam();
    test::TempFolder folder;
    const std::filesystem::path file = folder / "level.json";
    c.make(file);
    std::string problem;
    std::optional<std::string> bytes = FileContents::Read(file, problem);
    if (*c.problem == '\0') {
        ASSERT_TRUE(bytes.has_value()) << problem;
        EXPECT_EQ(*bytes, std::string("{\"objects\": []}\n\0x", 18));
    } else {
        EXPECT_FALSE(bytes.has_value());
        EXPECT_EQ(problem, c.problem);
    }
}

const FileCase kFiles[] = {
    {"Whole", [](const std::filesystem::path& f) { std::ofstream(f, std::ios::binary) << std::string("{\"objects\": []}\n\0x", 18); },
     ""},
    {"Missing", [](const std::filesystem::path&) {}, "No such file or directory"},
    // Read as a file it gave no bytes, which the readers then called invalid JSON.
    {"AFolder", [](const std::filesystem::path& f) { std::filesystem::create_directory(f); }, "it is a folder"},
    {"APipe", [](const std::filesystem::path& f) { ::mkfifo(f.c_str(), 0600); }, "it is not a regular file (a pipe or a device)"},
    // Sparse, so it costs no disk; a device without end (/dev/zero) stops at the same mark instead of taking all memory.
    {"Huge",
     [](const std::filesystem::path& f) {
         std::ofstream{f};
         std::filesystem::resize_file(f, FileContents::kMaxBytes + 1);
     },
     "it holds more than 64 MB"},
};

INSTANTIATE_TEST_SUITE_P(Cases, ReadingAFile, ::testing::ValuesIn(kFiles),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
