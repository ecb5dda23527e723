#pragma once
#include <string>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/platform/Screenshot.hpp"
#include "tools/contrast/ContrastMeter.hpp"

namespace dw {

class Graphic;
class SpriteRenderer;
class World;

// Measures, in a play that runs by itself, how well what the player must make
// out stands out from the sea behind it: the hazards, the pickups and the
// heads-up display's empty star slots. At each of the given game seconds it
// holds the play still, shoots the frame, hides them, shoots it again and
// measures each one in view (ContrastMeter), then lets the play go on. The
// hazards and pickups are shot again with the heads-up display hidden: what
// passes behind its panels is measured against the sea, not the panel.
class ContrastProbe : public System {
public:
    struct Finding {
        std::string kind;  // "hazard", "pickup" or "star slot"
        std::string name;  // the object's name
        ContrastMeter::Result result;
    };

    ContrastProbe(World& world, std::vector<double> atSeconds);

    int order() const override { return -100; }
    void BeginFrame() override;

    bool done() const { return next_ >= atSeconds_.size() && step_ == Step::Waiting; }
    const std::vector<Finding>& findings() const { return findings_; }

private:
    enum class Step { Waiting, ShootingWith, ShootingWithout, ShootingBare, ShootingBareWithout };
    struct Target {
        std::string kind, name;
        SpriteRenderer* sprite = nullptr;  // one of the two
        Graphic* graphic = nullptr;
        ContrastMeter::Box box;
    };

    void Gather();
    // Shows or hides the targets of the play (hazards, pickups) or of the heads-up display.
    void Show(bool shown, bool ofThePlay);
    void Measure(const Screenshot& without, bool ofThePlay);
    void ShowDisplay(bool shown);

    World& world_;
    std::vector<double> atSeconds_;
    std::size_t next_ = 0;
    Step step_ = Step::Waiting;
    float gameSpeed_ = 1;
    std::vector<Target> targets_;
    std::vector<Graphic*> display_;  // the heads-up display's graphics drawn when the probe came
    Screenshot with_;
    std::vector<Finding> findings_;
};

}  // namespace dw
