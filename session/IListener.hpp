#pragma once

namespace dw {

// Everything that reacts to a change of the play's state. The controller
// broadcasts the first five; every listener implements all eight.
class IListener {
public:
    virtual ~IListener() = default;
    virtual void IPlay() = 0;
    virtual void ISuccess() = 0;
    virtual void IPause() = 0;
    virtual void IUnPause() = 0;
    virtual void IGameOver() = 0;
    virtual void IOnRespawn() = 0;
    virtual void IOnStopMovingOn() = 0;
    virtual void IOnStopMovingOff() = 0;
};

}  // namespace dw
