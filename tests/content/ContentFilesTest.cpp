#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"

namespace dw {
namespace {

const std::filesystem::path kContent = DEEPWAKE_CONTENT_DIR;

struct ContentFile {
    std::string name;      // test name: folder and file stem, spaces as underscores
    std::string folder;    // "scenes" or "templates"
    std::string stem;      // file name without ".json"
};

void PrintTo(const ContentFile& f, std::ostream* os) { *os << f.folder << "/" << f.stem << ".json"; }

// Every file, found on disk rather than listed by hand, so a new scene or
// template is checked the day it is added.
std::vector<ContentFile> ContentFiles() {
    std::vector<ContentFile> files;
    for (const char* folder : {"scenes", "templates"}) {
        std::error_code ec;
        for (const auto& entry : std::filesystem::directory_iterator(kContent / folder, ec)) {
            if (entry.path().extension() != ".json") continue;
            std::string stem = entry.path().stem().string();
            std::string name = std::string(folder) + "_" + stem;
            std::replace_if(name.begin(), name.end(), [](char c) { return !std::isalnum(static_cast<unsigned char>(c)); }, '_');
            files.push_back({name, folder, stem});
        }
    }
    std::sort(files.begin(), files.end(), [](const ContentFile& a, const ContentFile& b) { return a.name < b.name; });
    return files;
}

struct Loading {
    Project project = Project::Load(kContent);
    World world;
    TemplateLibrary templates{world, project};
    Loading() { world.project = &project; }
};

class ContentFileTest : public ::testing::TestWithParam<ContentFile> {};

TEST_P(ContentFileTest, LoadsWithoutError) {
    const ContentFile& f = GetParam();
    Loading l;
    try {
        // A template goes through the library, which also insists on its single root.
        if (f.folder == "templates") {
            l.templates.Get(f.stem);
        } else {
            EXPECT_FALSE(SceneLoader(l.world, l.project, l.templates).Build(f.folder + "/" + f.stem + ".json").empty());
        }
    } catch (const ContentError& e) {
        FAIL() << e.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Content, ContentFileTest, ::testing::ValuesIn(ContentFiles()),
                         [](const ::testing::TestParamInfo<ContentFile>& info) { return info.param.name; });

}  // namespace
}  // namespace dw
