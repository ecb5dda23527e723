/*
 * Checks how a mode and a report about SDL's renderer lead to the choice between software and
 * accelerated drawing. The tests open no window: a table of reports feeds one parameterized test,
 * and another covers the modes' names as text.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/platform/RendererChoice.hpp"

namespace dw {
namespace {

struct ReportCase {
    const char* name;
    RendererMode mode;
    RendererReport report;  // what SDL said about the accelerated renderer it made
    bool software;          // SDL's software renderer draws
};
void PrintTo(const ReportCase& c, std::ostream* os) { *os << c.name; }

class RendererChoiceTest : public ::testing::TestWithParam<ReportCase> {};

TEST_P(RendererChoiceTest, SoftwareOnlyWhereAcceleratedIsNotAGpu) {
    const ReportCase& c = GetParam();
    const RendererChoice choice = RendererChoice::For(c.mode, c.report);
    EXPECT_EQ(choice.software, c.software);
    // A reason is required for either outcome, also when the accelerated renderer is kept.
    EXPECT_FALSE(choice.reason.empty());
}

// In Auto a software rasterizer's name outweighs the accelerated flag, and a false flag is enough
// without a name. A missing name alone is not: Direct3D stays accelerated. The Radeon row contains
// "LLVM" just as the llvmpipe row does, so that word must not decide. In the last two rows the
// mode asked for overrules the report.
const ReportCase kReports[] = {
    {"Llvmpipe", RendererMode::Auto, {"opengl", true, "llvmpipe (LLVM 15.0.6, 256 bits)"}, true},
    {"Softpipe", RendererMode::Auto, {"opengles2", true, "softpipe"}, true},
    {"MesaSwrast", RendererMode::Auto, {"opengl", true, "Mesa X11 swrast"}, true},
    {"AppleSoftware", RendererMode::Auto, {"opengl", true, "Apple Software Renderer"}, true},
    {"MesaSoftwareRasterizer", RendererMode::Auto, {"opengl", true, "Software Rasterizer"}, true},
    {"SwiftShader", RendererMode::Auto, {"opengles2", true, "Google SwiftShader"}, true},
    {"NotAccelerated", RendererMode::Auto, {"opengl", false, ""}, true},
    {"IntelGpu", RendererMode::Auto, {"opengl", true, "Mesa Intel(R) UHD Graphics 620 (KBL GT2)"}, false},
    {"RadeonGpu", RendererMode::Auto, {"opengl", true, "AMD Radeon RX 6600 (navi23, LLVM 15.0.6, DRM 3.49)"}, false},
    {"Direct3D", RendererMode::Auto, {"direct3d11", true, ""}, false},
    {"AskedForSoftwareOnAGpu", RendererMode::Software, {"opengl", true, "NVIDIA GeForce GTX 1060/PCIe/SSE2"}, true},
    {"AskedForAcceleratedOnLlvmpipe", RendererMode::Accelerated, {"opengl", true, "llvmpipe"}, false},
};

INSTANTIATE_TEST_SUITE_P(Reports, RendererChoiceTest, ::testing::ValuesIn(kReports),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(RendererChoice, ParsesTheThreeModesAndNothingElse) {
    // Name and Parse have to change together, as each name must parse back to its mode.
    for (RendererMode mode : {RendererMode::Auto, RendererMode::Software, RendererMode::Accelerated})
        EXPECT_EQ(RendererChoice::Parse(RendererChoice::Name(mode)), mode);
    // Parsing is case-sensitive, so a capital letter is enough to be refused.
    EXPECT_FALSE(RendererChoice::Parse("Software"));
    EXPECT_FALSE(RendererChoice::Parse(""));
}

}  // namespace
}  // namespace dw
