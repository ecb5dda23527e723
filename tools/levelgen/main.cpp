#include <CLI/CLI.hpp>

#include <cstdio>
#include <exception>
#include <fstream>
#include <set>
#include <string>

#include "CampaignPlan.hpp"
#include "LevelComposer.hpp"
#include "MotifComposer.hpp"
#include "tools/common/CommandLine.hpp"

namespace {

constexpr double kPastTheGate = 24;  // units of floor past a level's gate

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

void Write(const std::filesystem::path& file, const nlohmann::ordered_json& made) {
    std::ofstream out(file);
    out << Format(made);
    if (!out) throw std::runtime_error("cannot write " + file.string());
    std::printf("%s\n", file.filename().string().c_str());
}

}  // namespace

// deepwake-levelgen CAMPAIGN.json TEMPLATE-FOLDER [LEVEL...]: writes the
// template level_N.json of every generated level of the plan (or only the
// numbered ones), and every level's landmarks, motif_level_N.json; levels
// made by hand are left alone.
int main(int argc, char** argv) {
    CLI::App cli{"Writes the template level_N.json of every generated level of the plan (levels made by hand stay) and every level's motif_level_N.json"};
    std::string campaign;
    std::filesystem::path templates;
    std::set<int> only;
    cli.add_option("CAMPAIGN", campaign, "The plan, tools/levelgen/campaign.json")->required()->check(CLI::ExistingFile);
    cli.add_option("TEMPLATE_FOLDER", templates, "Where the levels go, content/templates")
        ->required()
        ->check(CLI::ExistingDirectory);
    cli.add_option("LEVEL", only, "Only these levels (default: all)")->check(CLI::PositiveNumber);
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    try {
        levelgen::CampaignPlan plan = levelgen::CampaignPlan::Load(campaign);
        for (const levelgen::LevelPlan& level : plan.levels) {
            if (!only.empty() && !only.count(level.number)) continue;
            // A level made by hand runs its landmarks to its planned length, and on past its gate.
            double floorEnd = level.length + kPastTheGate;
            if (level.handmade.empty()) {
                const nlohmann::ordered_json made = levelgen::LevelComposer(plan, level).Compose();
                Write(templates / ("level_" + std::to_string(level.number) + ".json"), made);
                floorEnd = levelgen::MotifComposer::FloorEnd(made);
            }
            Write(templates / (levelgen::MotifComposer::TemplateName(level.number) + ".json"),
                  levelgen::MotifComposer(plan, level).Compose(floorEnd));
        }
    } catch (const std::exception& e) {
        std::fprintf(stderr, "levelgen: %s\n", e.what());
        return 1;
    }
    return 0;
}
