/*
 * Reads the #include lines of the source tree as text and fails when a folder depends on one it
 * must not. One helper takes the header out of a line and another collects the headers of a
 * folder; on these rest the floor check for the game, the module graph of the engine with its
 * search for circles, and two checks on header prefixes. The floor check also runs on small
 * made-up trees, which shows that it reports what it should and is silent otherwise.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "support/TempFolder.hpp"

namespace {

namespace fs = std::filesystem;

const fs::path kSource = DEEPWAKE_SOURCE_DIR;
// Holds the same eight names as kGameFloors, and a new folder has to go into both. Left out of the
// floors it would count as no game folder there; left out here, the last two tests would pass it
// by.
const std::vector<std::string> kGameFolders = {"session", "flow", "player", "enemies", "ui", "audio", "ads", "scenery"};

// The game's folders by floor, from the bottom up: a file includes its own folder and those of the floors below,
// never one beside it or above it (design.md, "Floors").
const std::vector<std::vector<std::string>> kGameFloors = {
    {"session"}, {"audio", "scenery"}, {"player"}, {"enemies"}, {"ads"}, {"ui"}, {"flow"}};

bool IsSource(const fs::path& p) {
    const auto ext = p.extension();
    return ext == ".cpp" || ext == ".hpp" || ext == ".inl";
}

// "engine/core/World.hpp" of `#include "engine/core/World.hpp"` (or of <...>).
std::optional<std::string> IncludedHeader(const std::string& line) {
    const auto hash = line.find_first_not_of(" \t");
    if (hash == std::string::npos || line.compare(hash, 8, "#include") != 0) return std::nullopt;
    // Skips the 8 characters of "#include" before looking for the opening mark.
    const auto open = line.find_first_of("\"<", hash + 8);
    if (open == std::string::npos) return std::nullopt;
    const auto close = line.find_first_of("\">", open + 1);
    if (close == std::string::npos) return std::nullopt;
    // For #include "a/B.hpp" the marks are at 9 and 17, so 17 - 9 - 1 gives the 7 characters
    // between them.
    return line.substr(open + 1, close - open - 1);
}

// Every quoted or angled include of every source file under `folder`, with the file that has it.
std::vector<std::pair<fs::path, std::string>> IncludesUnder(const fs::path& folder) {
    std::vector<std::pair<fs::path, std::string>> found;
    // The iterator would throw on a missing folder. The fixture trees hold a single game folder,
    // so the other seven come back empty here.
    if (!fs::exists(folder)) return found;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file() || !IsSource(entry.path())) continue;
        std::ifstream in(entry.path());
        for (std::string line; std::getline(in, line);)
            if (auto header = IncludedHeader(line)) found.emplace_back(entry.path(), *header);
    }
    return found;
}

// The engine modules as a graph: folder -> the other engine folders its files include.
std::map<std::string, std::set<std::string>> EngineModuleGraph() {
    std::map<std::string, std::set<std::string>> graph;
    for (const auto& dir : fs::directory_iterator(kSource / "engine")) {
        if (!dir.is_directory()) continue;
        const std::string module = dir.path().filename().string();
        // operator[] creates the entry even when the module includes nothing, so it still counts
        // as a node of the graph.
        auto& deps = graph[module];
        for (const auto& [file, header] : IncludesUnder(dir.path())) {
            if (header.rfind("engine/", 0) != 0) continue;
            // "engine/" is 7 characters long. In "engine/core/World.hpp" the next slash is at 11,
            // so 11 - 7 gives the 4 characters of "core".
            const std::string dep = header.substr(7, header.find('/', 7) - 7);
            // Including one's own folder is allowed, and as an edge it would look like a circle of
            // one.
            if (dep != module) deps.insert(dep);
        }
    }
    return graph;
}

// Depth-first search; returns a cycle as "a -> b -> a", or "" when there is none.
std::string FindCycle(const std::map<std::string, std::set<std::string>>& graph) {
    std::map<std::string, int> state;  // 0 unseen, 1 on the path, 2 done
    std::vector<std::string> path;
    std::string cycle;
    // A lambda cannot call itself by name, so it is handed to itself as self. It returns true once
    // cycle is filled, which ends the search at every level.
    auto visit = [&](auto&& self, const std::string& node) -> bool {
        state[node] = 1;
        path.push_back(node);
        auto it = graph.find(node);
        if (it != graph.end()) {
            for (const auto& next : it->second) {
                // A neighbour still on the path closes a circle. With the path x, a, b and an edge
                // from b to a, copying starts at a and gives "a -> b -> a", leaving out x, which
                // merely led there.
                if (state[next] == 1) {
                    for (auto p = std::find(path.begin(), path.end(), next); p != path.end(); ++p) cycle += *p + " -> ";
                    cycle += next;
                    return true;
                }
                if (state[next] == 0 && self(self, next)) return true;
            }
        }
        path.pop_back();
        // Done nodes are not entered again: whatever they reach has been searched without finding
        // a circle.
        state[node] = 2;
        return false;
    };
    // Starts from each unseen node, as modules that do not include one another would be missed
    // from a single start.
    for (const auto& [node, deps] : graph)
        if (state[node] == 0 && visit(visit, node)) return cycle;
    return "";
}

// The index counts from the bottom: "session" is 0, "audio" and "scenery" are 1, "flow" is 6. A
// name that is no game folder gives -1.
int FloorOf(const std::string& folder) {
    for (std::size_t floor = 0; floor < kGameFloors.size(); ++floor)
        for (const auto& f : kGameFloors[floor])
            if (f == folder) return static_cast<int>(floor);
    return -1;
}

// Every include in the game folders under root that reaches a game folder beside or above its own,
// as "player/Coin.cpp includes ui/UI_UI.hpp".
std::vector<std::string> IncludesGoingUp(const fs::path& root) {
    std::vector<std::string> found;
    for (const auto& floor : kGameFloors) {
        for (const auto& folder : floor) {
            for (const auto& [file, header] : IncludesUnder(root / folder)) {
                const std::string target = header.substr(0, header.find('/'));
                const int to = FloorOf(target);
                // Skips the own folder, headers outside the game such as "engine" or "vector", and
                // lower floors. Equal floors are reported: "audio" including "scenery" compares 1
                // with 1.
                if (target == folder || to < 0 || to < FloorOf(folder)) continue;
                found.push_back(fs::relative(file, root).string() + " includes " + header);
            }
        }
    }
    return found;
}

// Comparing with an empty list, rather than checking its size, makes a failure print the offending
// includes.
TEST(Layering, NoGameFolderIncludesOneBesideOrAboveIt) {
    EXPECT_EQ(IncludesGoingUp(kSource), std::vector<std::string>{});
}

struct IncludeCase {
    const char* name;
    const char* file;     // written under a fixture tree
    const char* include;  // its one include
    bool goesUp;
};
void PrintTo(const IncludeCase& c, std::ostream* os) { *os << c.name; }

class IncludeDirection : public ::testing::TestWithParam<IncludeCase> {};

TEST_P(IncludeDirection, IsFoundWhenItGoesUpOrSideways) {
    dw::test::TempFolder root;
    const fs::path file = root.Path() / GetParam().file;
    fs::create_directories(file.parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // scan below reads it.
    std::ofstream(file) << "#pragma once\n#include \"" << GetParam().include << "\"\n";
    const std::vector<std::string> expected = {std::string(GetParam().file) + " includes " + GetParam().include};
    EXPECT_EQ(IncludesGoingUp(root.Path()), GetParam().goesUp ? expected : std::vector<std::string>{});
}

// The first four rows go up or sideways and must be reported; the last four go down, stay in their
// folder or reach the engine.
INSTANTIATE_TEST_SUITE_P(
    Fixtures, IncludeDirection,
    ::testing::Values(IncludeCase{"PickupReadsTheDirector", "player/Coin.cpp", "flow/GameManager.hpp", true},
                      IncludeCase{"FloorReadsThePlayer", "session/PlaySession.hpp", "player/Player.hpp", true},
                      IncludeCase{"SoundReadsScenery", "audio/SoundManager.cpp", "scenery/RideCamera.hpp", true},
                      IncludeCase{"AdsReadTheInterface", "ads/GiftVideoAd.cpp", "ui/GameMode.hpp", true},
                      IncludeCase{"HazardReadsThePlayer", "enemies/Miner.cpp", "player/Player.hpp", false},
                      IncludeCase{"InterfaceReadsTheBoss", "ui/BossHealthBar.cpp", "enemies/Submarine.hpp", false},
                      IncludeCase{"OwnFolder", "ui/MenuManager.cpp", "ui/PanelBack.hpp", false},
                      IncludeCase{"TheEngine", "session/GlobalValue.cpp", "engine/store/KeyValueStore.hpp", false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Layering, EngineModulesNeverIncludeEachOtherInACircle) {
    const auto graph = EngineModuleGraph();
    // An empty graph has no circle, so without this check a wrong source path would pass.
    ASSERT_GT(graph.size(), 3u) << "engine modules not found under " << kSource;
    EXPECT_EQ(FindCycle(graph), "");
}

TEST(Layering, EngineNeverIncludesGameCode) {
    for (const auto& [file, header] : IncludesUnder(kSource / "engine"))
        for (const auto& game : kGameFolders)
            EXPECT_NE(header.rfind(game + "/", 0), 0u) << file << " includes " << header;
}

// "SDL" has no slash so that it matches both a bare SDL header and one inside a folder whose name
// begins that way.
TEST(Layering, GameCodeReachesSdlAndBox2dOnlyThroughTheEngine) {
    for (const auto& game : kGameFolders)
        for (const auto& [file, header] : IncludesUnder(kSource / game))
            EXPECT_TRUE(header.rfind("SDL", 0) != 0 && header.rfind("box2d/", 0) != 0) << file << " includes " << header;
}

}  // namespace
