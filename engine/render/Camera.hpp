#pragma once
#include "engine/core/Behaviour.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/TypeInfo.hpp"
#include "engine/core/Vector3.hpp"
#include "engine/render/Rect.hpp"

namespace dw {

class RenderSystem;

// An orthographic camera looking at the world from its object's position.
// Screen points are design pixels with (0, 0) at the bottom-left of the game
// view and (kDesignWidth, kDesignHeight) at its top-right.
class Camera : public Behaviour {
public:
    float orthographicSize = 5;                          // world units from the view's centre to its top edge
    Color backgroundColor{0.03f, 0.12f, 0.22f, 1};       // fills the view before anything is drawn
    Vector2 drawOffset;                                  // world units the view is drawn off its place (a shake); conversions ignore it

    static void Reflect(TypeBuilder<Camera>& t);

    void OnEnable() override;
    void OnDisable() override;

    // The camera that draws the scene: the first enabled one tagged
    // "MainCamera", else the first enabled one; nullptr when there is none.
    static Camera* main(const World& world);

    Vector3 WorldToScreenPoint(Vector3 world) const;
    // z of the result is the camera's z plus the screen point's z, as for any
    // orthographic camera: at depth 0 the point lies on the camera's plane.
    Vector3 ScreenToWorldPoint(Vector3 screen) const;
    // Design pixels per world unit.
    float pixelsPerUnit() const;
    // The world rectangle in view.
    Rect viewRect() const;

private:
    RenderSystem* render_ = nullptr;
};

}  // namespace dw
