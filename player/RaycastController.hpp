#pragma once
#include "engine/core/World.hpp"
#include "engine/physics/BoxCollider2D.hpp"
#include "engine/physics/Bounds.hpp"
#include "engine/physics/LayerMask.hpp"
#include "player/RaycastOrigins.hpp"

namespace dw {

// Owns a body's box collider and the fans of rays cast from its inset corners.
class RaycastController : public Behaviour {
public:
    static constexpr float skinWidth = 0.025f;  // world units every ray starts inside the box

    LayerMask collisionMask = 0;  // layers the rays hit
    int horizontalRayCount = 4;   // raised to at least 2
    int verticalRayCount = 4;     // raised to at least 2
    float horizontalRaySpacing = 0;
    float verticalRaySpacing = 0;
    Ref<BoxCollider2D> boxcollider;
    RaycastOrigins raycastOrigins;

    static void Reflect(TypeBuilder<RaycastController>& t) {
        t.Field("collisionMask", &RaycastController::collisionMask)
            .Field("horizontalRayCount", &RaycastController::horizontalRayCount)
            .Field("verticalRayCount", &RaycastController::verticalRayCount)
            .Field("boxcollider", &RaycastController::boxcollider);
    }

    void Awake() override;
    void Start() override;
    void CalculateRaySpacing();
    void UpdateRaycastOrigins();

protected:
    // The collider's world bounds, 0.025 in from every side.
    Bounds ShrunkBounds() const;
};

}  // namespace dw
