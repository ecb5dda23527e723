#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <string>

#include "CampaignPlan.hpp"
#include "LevelComposer.hpp"

namespace {

// One object per line under the level's root, so that a change to a level reads well in a diff.
std::string Format(const nlohmann::ordered_json& level) {
    const nlohmann::ordered_json& root = level["objects"][0];
    std::string out = "{\n  \"objects\": [\n    { \"name\": " + root["name"].dump();
    if (root.contains("components")) out += ", \"components\": " + root["components"].dump();
    out += ", \"children\": [\n";
    const nlohmann::ordered_json& children = root["children"];
    for (std::size_t i = 0; i < children.size(); ++i) {
        out += "      " + children[i].dump() + (i + 1 < children.size() ? ",\n" : "\n");
    }
    return out + "    ] }\n  ]\n}\n";
}

}  // namespace

// deepwake-levelgen CAMPAIGN.json TEMPLATE-FOLDER [LEVEL...]: writes the
// template level_N.json of every generated level of the plan (or only the
// numbered ones); levels made by hand are left alone.
int main(int argc, char** argv) {
    if (argc < 3) {
        std::fprintf(stderr, "usage: %s CAMPAIGN.json TEMPLATE-FOLDER [LEVEL...]\n", argv[0]);
        return 2;
    }
    try {
        levelgen::CampaignPlan plan = levelgen::CampaignPlan::Load(argv[1]);
        std::set<int> only;
        for (int i = 3; i < argc; ++i) only.insert(std::stoi(argv[i]));
        for (const levelgen::LevelPlan& level : plan.levels) {
            if (!level.handmade.empty() || (!only.empty() && !only.count(level.number))) continue;
            std::filesystem::path file = std::filesystem::path(argv[2]) / ("level_" + std::to_string(level.number) + ".json");
            std::ofstream out(file);
            out << Format(levelgen::LevelComposer(plan, level).Compose());
            if (!out) throw std::runtime_error("cannot write " + file.string());
            std::printf("%s\n", file.filename().string().c_str());
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
