#pragma once
#include <SDL.h>

#include "engine/ui/Button.hpp"
#include "engine/ui/Canvas.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "support/HeadlessPlatform.hpp"

namespace dw::test {

// Counts the clicks bound to it by name.
class ClickCounter : public Behaviour {
public:
    int clicks = 0;
    void Hit() { ++clicks; }
    static void Reflect(TypeBuilder<ClickCounter>& t) { t.Method("Hit", &ClickCounter::Hit); }
};

// A canvas in a 1280 x 720 window and ways to poke it the way SDL reports
// real input; positions are design pixels, origin bottom-left.
struct UiRig {
    UiRig() { canvas = platform.world.CreateObject("Canvas"); canvas->AddComponent<Canvas>(); }

    // An element pinned at a design position with a size, under parent (the canvas when null).
    GameObject* Element(const char* name, Vector2 center, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = platform.world.CreateObject(name, parent ? parent : canvas);
        auto* r = o->AddComponent<RectTransform>();
        r->anchorMin = r->anchorMax = {0, 0};
        r->anchoredPosition = center;
        r->sizeDelta = size;
        return o;
    }

    // A button with an image that counts its clicks on `counter`.
    Button* AddButton(const char* name, Vector2 center, ClickCounter*& counter, GameObject* parent = nullptr) {
        GameObject* o = Element(name, center, {200, 80}, parent);
        o->AddComponent<Image>();
        counter = o->AddComponent<ClickCounter>();
        auto* b = o->AddComponent<Button>();
        b->onClick.push_back(UICall{o, "Hit"});
        return b;
    }

    void Frame() { platform.world.Frame(1.0f / 60); }

    static int WindowY(float designY) { return static_cast<int>(720 - designY); }

    void MouseButton(Vector2 at, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.button.x = static_cast<int>(at.x);
        e.button.y = WindowY(at.y);
        HeadlessPlatform::Push(e);
    }
    void MouseMove(Vector2 at) {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = static_cast<int>(at.x);
        e.motion.y = WindowY(at.y);
        HeadlessPlatform::Push(e);
    }
    void Finger(Uint32 type, SDL_FingerID id, Vector2 at) {
        SDL_Event e{};
        e.type = type;
        e.tfinger.fingerId = id;
        e.tfinger.x = at.x / 1280;
        e.tfinger.y = 1 - at.y / 720;
        HeadlessPlatform::Push(e);
    }
    void Key(SDL_Scancode code, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_KEYDOWN : SDL_KEYUP;
        e.key.state = down ? SDL_PRESSED : SDL_RELEASED;
        e.key.keysym.scancode = code;
        HeadlessPlatform::Push(e);
    }
    void PadButton(SDL_GameControllerButton b, bool down) {
        SDL_Event e{};
        e.type = down ? SDL_CONTROLLERBUTTONDOWN : SDL_CONTROLLERBUTTONUP;
        e.cbutton.which = 7;
        e.cbutton.button = static_cast<Uint8>(b);
        e.cbutton.state = down ? SDL_PRESSED : SDL_RELEASED;
        HeadlessPlatform::Push(e);
    }
    // Press and release on separate frames, as a person does.
    void Click(Vector2 at) {
        MouseMove(at);
        MouseButton(at, true);
        Frame();
        MouseButton(at, false);
        Frame();
    }
    void Tap(Vector2 at, SDL_FingerID id = 1) {
        Finger(SDL_FINGERDOWN, id, at);
        Frame();
        Finger(SDL_FINGERUP, id, at);
        Frame();
    }
    void Stroke(SDL_Scancode code) {
        Key(code, true);
        Frame();
        Key(code, false);
        Frame();
    }
    void PadStroke(SDL_GameControllerButton b) {
        PadButton(b, true);
        Frame();
        PadButton(b, false);
        Frame();
    }

    HeadlessPlatform platform;
    GameObject* canvas = nullptr;
};

}  // namespace dw::test
