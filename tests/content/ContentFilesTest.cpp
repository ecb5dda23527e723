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
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Physics2D.hpp"
#include "engine/physics/PhysicsWorld.hpp"
#include "flow/Finish.hpp"
#include "flow/LevelManager.hpp"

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

// A wall or slope that closes the whole height somewhere makes a level
// impossible however well it is steered; this finds such a column in each
// level the campaign scene plays.
TEST(CampaignLevelTest, TheSubmarineFitsThroughEveryColumnUpToTheGate) {
    Loading l;
    PhysicsWorld::Install(l.world, l.project);
    LevelManager* levels = nullptr;
    for (GameObject* root : SceneLoader(l.world, l.project, l.templates).Build("scenes/Playing Campaign.json")) {
        if (!levels) levels = root->GetComponent<LevelManager>();
    }
    ASSERT_NE(levels, nullptr);
    ASSERT_FALSE(levels->Levels.empty());

    GameObject& sub = l.templates.Get("submarine");
    auto* hull = sub.GetComponent<BoxCollider2D>();
    ASSERT_NE(hull, nullptr);
    Vector3 scale = sub.transform().localScale();
    const Vector2 box{hull->size.x * std::abs(scale.x), hull->size.y * std::abs(scale.y)};
    const auto mask = l.project.MaskOf({"Ground", "Obstacle"});
    const float top = 5 - box.y / 2, bottom = -5 + box.y / 2;  // the submarine is kept on screen

    for (const Ref<GameObject>& level : levels->Levels) {
        ASSERT_TRUE(level);
        SCOPED_TRACE(level->templateName);
        GameObject* copy = l.world.Instantiate(*level, Vector3{0, 0, 0}, 0);
        auto* gate = copy->GetComponentInChildren<Finish>();
        ASSERT_NE(gate, nullptr) << "a campaign level ends at a finish gate";
        const float gateX = gate->transform().position().x;
        for (float x = -4; x < gateX; x += 0.25f) {
            bool fits = false;
            for (float y = bottom; y <= top && !fits; y += 0.05f) {
                fits = Physics2D::OverlapBox(l.world, {x, y}, box, 0, mask, QueryTriggers::Ignore) == nullptr;
            }
            ASSERT_TRUE(fits) << "closed at x = " << x;
        }
        l.world.Destroy(copy);
        l.world.Frame(0.02f);
    }
}

}  // namespace
}  // namespace dw
