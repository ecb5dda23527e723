#pragma once
#include <string>

#include "engine/core/World.hpp"

namespace dw {

class SceneManager;
class Slider;
class Text;

// The loading bar and percentage every scene change shows, and the
// background load that feeds them.
class LoadingDisplay {
public:
    // The display for a load progress as the scene manager reports it (at
    // most 0.9 until the new scene takes over): the bar at reported / 0.9,
    // clamped to 0..1, and the whole percent followed by "%".
    static void Show(Slider* slider, Text* percent, float reported);

    // Loads the scene in the background, showing its progress every frame,
    // until it takes over. A scene that does not exist, or one that fails to
    // load, is logged once (by the scene manager) and the routine stops (the old scene stays).
    static Routine Load(SceneManager& scenes, std::string scene, Ref<Slider> slider, Ref<Text> percent);
};

}  // namespace dw
