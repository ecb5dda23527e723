#pragma once
#include <cstdint>
#include <string_view>

namespace dw {

// How the on-screen controls sit for a touch player, kept in the progress
// store beside the other settings (a full data reset returns them to their
// defaults too):
//
//   "TouchLeftHanded"    1/0, default 0: the buttons on the left, the stick on the right
//   "TouchStickSize"     60..160, default 100: percent of the stick's size
//   "TouchStickOpacity"  20..100, default 80: percent
//   "TouchStickFloating" 1/0, default 1: the stick comes up where the thumb lands; 0 keeps it in place
class TouchSettings {
public:
    static constexpr int kSmallestStick = 60;
    static constexpr int kLargestStick = 160;
    static constexpr int kFaintestStick = 20;

    static bool LeftHanded();
    static void LeftHanded(bool on);
    static int StickSize();
    static void StickSize(int percent);
    static int StickOpacity();
    static void StickOpacity(int percent);
    static bool FloatingStick();
    static void FloatingStick(bool on);

    // Grows whenever one of them is written: the controls on screen follow without reading the store every frame.
    static std::uint64_t version() { return version_; }

private:
    static int Read(std::string_view key, int defaultValue, int low, int high);
    static void Write(std::string_view key, int value);

    static inline std::uint64_t version_ = 0;
};

}  // namespace dw
