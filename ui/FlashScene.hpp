#pragma once
#include <string>

#include "engine/core/World.hpp"

namespace dw {

class Slider;
class Text;

// The start scene's loading screen: after a moment it shows the loading
// panel and loads the next scene (the main menu) in the background, with
// the progress bar and percentage.
class FlashScene : public Behaviour {
public:
    std::string sceneLoad = "scene name";  // the scene to load
    float delay = 2;                       // seconds before the load starts
    Ref<GameObject> LoadingObj;            // the loading panel
    Ref<Slider> slider;                    // progress, 0..1
    Ref<Text> progressText;                // progress in percent

    static void Reflect(TypeBuilder<FlashScene>& t);

    void Start() override;

private:
    Routine LoadCo();
};

}  // namespace dw
