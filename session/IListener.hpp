#pragma once

namespace dw {

// Everything that reacts to a change of the play's state. The director
// broadcasts the first five; a listener overrides only what it hears.
class IListener {
public:
    virtual ~IListener() = default;
    virtual void IPlay() {}
    virtual void ISuccess() {}
    virtual void IPause() {}
    virtual void IUnPause() {}
    virtual void IGameOver() {}
    virtual void IOnRespawn() {}
    virtual void IOnStopMovingOn() {}
    virtual void IOnStopMovingOff() {}
};

}  // namespace dw
