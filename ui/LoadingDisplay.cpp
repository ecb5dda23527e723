/*
 * Turns a running scene load into a bar and a percentage, redrawn by a coroutine once a frame
 * until the load is done.
 */
#include "ui/LoadingDisplay.hpp"

#include <algorithm>

#include "engine/data/Strings.hpp"
#include "engine/data/SceneManager.hpp"
#include "engine/ui/Slider.hpp"
#include "engine/ui/Text.hpp"

namespace dw {

void LoadingDisplay::Show(Slider* slider, Text* percent, float reported) {
    // A report of 0.45 gives 0.45 / 0.9 = 0.5, shown as 50; the cast below drops fractions, so 100
    // appears only at full progress.
    float progress = std::clamp(reported / 0.9f, 0.0f, 1.0f);
    if (slider) slider->value = progress;
    if (percent) percent->text = Strings::Format("format.percent", {{"n", Strings::Number(static_cast<int>(progress * 100))}});
}

// The scene manager logs a failed load once, naming the file and the place.
Routine LoadingDisplay::Load(SceneManager& scenes, std::string scene, Ref<Slider> slider, Ref<Text> percent) {
    AsyncSceneLoad& load = scenes.LoadSceneAsync(scene);
    while (!load.isDone()) {
        Show(slider.get(), percent.get(), load.progress());
        co_await NextFrame{};
    }
}

}  // namespace dw
