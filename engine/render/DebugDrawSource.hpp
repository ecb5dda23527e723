#pragma once

namespace dw {

class DebugDraw;

// Something that shows itself when debug drawing is on (the physics world's
// colliders and casts). Register it with RenderSystem::AddDebugSource.
class DebugDrawSource {
public:
    virtual ~DebugDrawSource() = default;
    virtual void DrawDebug(DebugDraw& draw) = 0;
};

}  // namespace dw
