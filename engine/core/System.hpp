#pragma once

namespace dw {

// An engine service that takes part in every frame of a world (input,
// physics, rendering, audio, scene loading). Systems run in order(), lowest first.
class System {
public:
    virtual ~System() = default;
    virtual int order() const { return 0; }
    virtual void BeginFrame() {}  // before the fixed steps: input is polled here
    virtual void FixedStep() {}   // after every FixedUpdate of one fixed step: physics, then contacts
    virtual void EndFrame() {}    // after removals: rendering and audio
    virtual void AfterFrame() {}  // last: scene loads
};

}  // namespace dw
