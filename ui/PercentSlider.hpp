#pragma once

namespace dw {

class Slider;
class Text;

// A settings row's slider of whole percents and the label beside it that reads its value.
class PercentSlider {
public:
    // Puts the slider at this value and writes it in the label, as the player's language writes a percent.
    static void Show(Slider* slider, Text* label, int percent);
    // The slider's value, rounded to a whole percent; 0 without a slider.
    static int Read(const Slider* slider);
};

}  // namespace dw
