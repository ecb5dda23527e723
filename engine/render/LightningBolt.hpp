#pragma once
#include <cstdint>
#include <vector>

#include "engine/core/Behaviour.hpp"
#include "engine/core/Color.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/Transform.hpp"
#include "engine/core/TypeInfo.hpp"

namespace dw {

class RenderSystem;

// A lightning line between two end points. Trigger draws one short jagged
// bolt that stays for `duration`; triggering again while it shows draws a
// fresh bolt. The bolt follows its end points while it shows. A steady bolt
// (for players who ask for less flashing) keeps its first shape and is drawn
// dimmer, so retriggering it every step shows one calm line.
class LightningBolt : public Behaviour {
public:
    Ref<Transform> startPoint;          // one end; this object when unset
    Ref<Transform> endPoint;            // the other end; this object when unset
    Color color{0.62f, 0.93f, 1, 1};    // glow colour; the core is drawn whiter
    float width = 0.05f;                // world units, the bright core
    float glowWidth = 0.22f;            // world units, the soft glow around it
    float duration = 0.12f;             // seconds of game time a bolt shows
    int segments = 12;                  // kinks along the bolt
    float jaggedness = 0.3f;            // world units, the largest sideways offset of a kink
    int sortingLayer = 0;               // as for sprites
    int sortingOrder = 100;             // as for sprites
    float repeatEvery = 0;              // seconds of game time between bolts it fires by itself; 0: only on Trigger
    bool steady = false;                // keeps its shape when triggered again and draws dimmer

    static void Reflect(TypeBuilder<LightningBolt>& t);

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    // Draws one bolt between the end points for `duration`.
    void Trigger();
    bool showing() const;
    // The bolt's corners in world units, from the start point to the end point;
    // empty while no bolt shows.
    std::vector<Vector2> Points() const;

private:
    std::vector<float> offsets_;  // sideways offset of each inner kink, world units
    double until_ = -1;           // game time the bolt goes out
    double nextRepeat_ = 0;       // game time of the next bolt it fires by itself
    std::uint32_t seed_ = 0;
    RenderSystem* render_ = nullptr;
};

}  // namespace dw
