/*
 * Moves whole percents between a slider and its label; a missing widget is skipped.
 */
#include "ui/PercentSlider.hpp"

#include <cmath>

#include "engine/data/Strings.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

void PercentSlider::Show(Slider* slider, Text* label, int percent) {
    if (slider) {
        slider->value = static_cast<float>(percent);
        slider->UpdateVisuals();
    }
    if (label) label->text = Strings::Format("format.percent", {{"n", Strings::Number(percent)}});
}

// Halves round away from zero: a slider at 62.5 reads 63.
int PercentSlider::Read(const Slider* slider) { return slider ? static_cast<int>(std::lround(slider->value)) : 0; }

}  // namespace dw
