#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/World.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/contrast/ContrastMeter.hpp"
#include "tools/contrast/ContrastProbe.hpp"

namespace dw {
namespace {

constexpr int kSize = 64;

// Two shots of a backdrop of one colour: without anything, and with a
// square drawn on it, filled and (when given) outlined 3 pixels wide.
struct Fixture {
    const char* name;
    Pixel backdrop, fill;
    std::optional<Pixel> outline;
    bool enough;
};
void PrintTo(const Fixture& f, std::ostream* out) { *out << f.name; }

Screenshot Shot(Pixel backdrop, const Fixture* drawn) {
    std::vector<Pixel> pixels(kSize * kSize, backdrop);
    if (drawn) {
        for (int y = 16; y < 48; ++y) {
            for (int x = 16; x < 48; ++x) {
                const bool edge = x < 19 || x >= 45 || y < 19 || y >= 45;
                pixels[static_cast<std::size_t>(y * kSize + x)] = edge && drawn->outline ? *drawn->outline : drawn->fill;
            }
        }
    }
    return Screenshot(kSize, kSize, std::move(pixels));
}

class ContrastFixtures : public ::testing::TestWithParam<Fixture> {};

// The tool refuses what sinks into the sea (the old navy anglerfish, the old
// shadow of a star slot) and takes what stands out, an outline carrying a
// dark shape included.
TEST_P(ContrastFixtures, TellWhatStandsOutFromTheSea) {
    const Fixture& f = GetParam();
    const ContrastMeter::Result r =
        ContrastMeter::Measure(Shot(f.backdrop, &f), Shot(f.backdrop, nullptr), {0, 0, kSize, kSize});
    EXPECT_GT(r.pixels, 0);
    EXPECT_EQ(r.enough(), f.enough) << "ratio " << r.ratio;
}

INSTANTIATE_TEST_SUITE_P(
    Shots, ContrastFixtures,
    ::testing::Values(Fixture{"NavyOnNavyIsRefused", {11, 20, 51, 255}, {27, 39, 71, 255}, std::nullopt, false},
                      Fixture{"StarShadowOnTheAbyssIsRefused", {11, 20, 51, 255}, {8, 14, 36, 255}, std::nullopt, false},
                      Fixture{"PaleOutlineCarriesANavyShape", {11, 20, 51, 255}, {27, 39, 71, 255}, Pixel{228, 247, 255, 255}, true},
                      Fixture{"GoldCoinOnTheShallows", {31, 111, 153, 255}, {255, 210, 63, 255}, std::nullopt, true}),
    [](const auto& info) { return std::string(info.param.name); });

// Nothing drawn in the box: nothing to make out, and nothing that passes.
TEST(ContrastMeterTest, AnEmptyBoxMeasuresNothing) {
    const Screenshot sea = Shot({11, 20, 51, 255}, nullptr);
    const ContrastMeter::Result r = ContrastMeter::Measure(sea, sea, {0, 0, kSize, kSize});
    EXPECT_EQ(r.pixels, 0);
    EXPECT_FALSE(r.enough());
}

struct SeaCase {
    const char* name;
    int level;
};
void PrintTo(const SeaCase& c, std::ostream* out) { *out << c.name; }

class ContrastInPlay : public ::testing::TestWithParam<SeaCase> {};

// A level of each sea, played by the bot: every hazard, pickup and empty star
// slot in view stands out from its backdrop by 3:1 at least. The levels are
// ones where something once sank into its sea.
TEST_P(ContrastInPlay, KeepsEverythingInSight) {
    test::TempFolder data;
    AppOptions options;
    options.headless = true;
    options.contentDir = DEEPWAKE_CONTENT_DIR;
    options.dataDir = data.Path();
    options.scene = "Playing Campaign";
    options.seed = 7;
    options.seconds = 30;
    GlobalValue::levelPlaying = GetParam().level;
    App app(options);
    app.world().AddSystem<Bot>(app.world(), app.input());
    auto& probe = app.world().AddSystem<ContrastProbe>(app.world(), std::vector<double>{3, 8, 13, 18, 23, 28});
    app.Run();
    ASSERT_TRUE(probe.done());
    int slots = 0, hazards = 0;
    for (const ContrastProbe::Finding& f : probe.findings()) {
        if (f.result.pixels == 0) continue;
        slots += f.kind == "star slot";
        hazards += f.kind == "hazard";
        EXPECT_TRUE(f.result.enough()) << f.kind << " " << f.name << ": " << f.result.ratio;
    }
    EXPECT_GE(slots, 3);
    EXPECT_GT(hazards, 0);
}

INSTANTIATE_TEST_SUITE_P(Seas, ContrastInPlay,
                         ::testing::Values(SeaCase{"ShallowsLaserWarnings", 7}, SeaCase{"CoralChainedMines", 18},
                                           SeaCase{"TrenchSpinningArms", 22}, SeaCase{"VentsJellyfishBehindTheDisplay", 38},
                                           SeaCase{"AbyssAnglerfish", 43}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
