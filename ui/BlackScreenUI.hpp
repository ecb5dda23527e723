#pragma once
#include "engine/core/Color.hpp"
#include "engine/core/World.hpp"

namespace dw {

class CanvasGroup;
class Image;

// The full-screen fade the map pages behind: an image inside a group whose
// opacity fades in or out.
class BlackScreenUI : public Behaviour {
public:
    static inline BlackScreenUI* instance = nullptr;

    static void Reflect(TypeBuilder<BlackScreenUI>& /*t*/) {}

    void Start() override;
    void OnDestroy() override;

    // The image takes the colour; the group goes from 0 to 1 over timer seconds.
    void Show(float timer, Color _color);
    void Show(float timer);
    // The group goes from 1 to 0 over timer seconds.
    void Hide(float timer);

private:
    void FindParts();

    Ref<CanvasGroup> canvas;
    Ref<Image> image;
};

}  // namespace dw
