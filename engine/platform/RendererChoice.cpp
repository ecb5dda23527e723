/*
 * Decides between SDL's software renderer and the accelerated one, and words the reason for the
 * log. For settles an explicit mode at once and looks at the report only for Auto. Parse and Name
 * convert between modes and their option texts.
 */
#include "engine/platform/RendererChoice.hpp"

#include <algorithm>
#include <array>
#include <cctype>

namespace dw {
namespace {

std::string Lower(std::string_view text) {
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return std::tolower(c); });
    return lower;
}

std::string Described(const RendererReport& report) {
    return report.device.empty() ? report.name : report.name + " on " + report.device;
}

}  // namespace

bool RendererChoice::SoftwareDevice(std::string_view device) {
    // Mesa's rasterisers, Apple's and Google's software GL, Windows' fallback adapter.
    static constexpr std::array<std::string_view, 7> kSoftware{"llvmpipe",        "softpipe",          "swrast",
                                                                "software rasterizer", "software renderer", "swiftshader",
                                                                "basic render driver"};
    // Only the device is lowered, so entries in kSoftware must be lower case. "llvmpipe (LLVM
    // 15.0.6, 256 bits)" matches by substring; an empty device matches nothing.
    const std::string lower = Lower(device);
    return std::any_of(kSoftware.begin(), kSoftware.end(),
                       [&](std::string_view name) { return lower.find(name) != std::string::npos; });
}

RendererChoice RendererChoice::For(RendererMode mode, const RendererReport& report) {
    switch (mode) {
        case RendererMode::Software:
            return {true, "asked for with --renderer software"};
        case RendererMode::Accelerated:
            return {false, "asked for with --renderer accelerated (" + Described(report) + ")"};
        case RendererMode::Auto:
            break;
    }
    // Auto gets here. The flag is tested before the device name, and a renderer that reports
    // itself accelerated without naming a device counts as a GPU.
    if (!report.accelerated) return {true, "the accelerated renderer " + Described(report) + " says it is not accelerated"};
    if (SoftwareDevice(report.device)) return {true, Described(report) + " is a software rasteriser, no GPU"};
    return {false, Described(report) + " is a GPU"};
}

std::optional<RendererMode> RendererChoice::Parse(std::string_view text) {
    for (RendererMode mode : {RendererMode::Auto, RendererMode::Software, RendererMode::Accelerated}) {
        // Comparing with Name keeps one set of spellings; the match is exact, so "Auto" gives
        // nullopt. A new mode must join this list as well as Name.
        if (text == Name(mode)) return mode;
    }
    return std::nullopt;
}

const char* RendererChoice::Name(RendererMode mode) {
    switch (mode) {
        case RendererMode::Software:
            return "software";
        case RendererMode::Accelerated:
            return "accelerated";
        case RendererMode::Auto:
            break;
    }
    return "auto";
}

}  // namespace dw
