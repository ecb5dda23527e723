/*
 * Freezes the play at given times and measures how well its hazards, pickups and star slots stand
 * out, by shooting the same still frame with and without them. BeginFrame is a state machine that
 * moves one step a frame, because a capture asked for in one frame is read in the next. The star
 * slots are measured first, with the display up; the display is then hidden, and the hazards and
 * pickups are measured without it. The last step shows everything again, restores the game speed
 * and waits for the next time.
 */
#include "tools/contrast/ContrastProbe.hpp"

#include <algorithm>
#include <cmath>

#include "engine/core/World.hpp"
#include "engine/data/Project.hpp"
#include "engine/physics/Collider2D.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/render/Camera.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/render/SpriteRenderer.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/RectTransform.hpp"
#include "session/PlaySession.hpp"
#include "ui/UI_UI.hpp"

namespace dw {
namespace {

constexpr int kPad = 3;                // pixels around a box, for edges smoothed past it
constexpr float kBrightAlpha = 0.9f;   // a sprite's tint at least this opaque is measured

ContrastMeter::Box Around(Vector3 low, Vector3 high) {
    // Screen points count from the bottom; the shot's rows from the top.
    const int x0 = static_cast<int>(std::floor(std::min(low.x, high.x))) - kPad;
    const int x1 = static_cast<int>(std::ceil(std::max(low.x, high.x))) + kPad;
    // The higher screen point gives the smaller row. At a design height of 720, a sprite from 100
    // to 160 on screen covers rows 557 to 623, padding included.
    const int top = static_cast<int>(std::floor(kDesignHeight - std::max(low.y, high.y))) - kPad;
    const int bottom = static_cast<int>(std::ceil(kDesignHeight - std::min(low.y, high.y))) + kPad;
    return {x0, top, x1 - x0, bottom - top};
}

// The padding counts too, so something that touches the edge of the view is left out instead of
// being judged by the part that shows.
bool InView(const ContrastMeter::Box& b) {
    return b.x >= 0 && b.y >= 0 && b.x + b.width <= kDesignWidth && b.y + b.height <= kDesignHeight;
}

}  // namespace

ContrastProbe::ContrastProbe(World& world, std::vector<double> atSeconds)
    : world_(world), atSeconds_(std::move(atSeconds)) {}

// Rebuilds both lists for one frozen moment. They hold plain pointers into the scene, used by the
// later steps while the game speed is 0. Without a camera or project the lists stay empty, and the
// steps run through with no findings.
void ContrastProbe::Gather() {
    targets_.clear();
    display_.clear();
    const Camera* camera = Camera::main(world_);
    const Project* project = world_.project;
    if (!camera || !project) return;
    // A project without one of these layers gives an empty optional, and then no object counts as
    // that kind.
    const std::optional<int> enemy = project->LayerOf("Enemy"), pickup = project->LayerOf("Pickup");
    std::vector<Collider2D*> colliders;
    world_.FindObjectsOfType(colliders);
    for (Collider2D* collider : colliders) {
        GameObject& o = collider->gameObject();
        const bool hazard = enemy && o.layer == *enemy, item = pickup && o.layer == *pickup;
        if ((!hazard && !item) || !o.activeInHierarchy()) continue;
        std::vector<SpriteRenderer*> sprites;
        o.GetComponentsInChildren(sprites, false);
        for (SpriteRenderer* sprite : sprites) {
            // A pulse caught at its faint end (a laser's warning) is measured at its bright end, in another shot.
            if (!sprite->enabled() || sprite->color.a < kBrightAlpha) continue;
            const Vector3 at = sprite->transform().position();
            const Vector2 half = sprite->worldSize() * 0.5f;
            const ContrastMeter::Box box = Around(camera->WorldToScreenPoint({at.x - half.x, at.y - half.y, 0}),
                                                  camera->WorldToScreenPoint({at.x + half.x, at.y + half.y, 0}));
            // Named with its part ("Sea mine 2/Shell"), so the lowest one says what to redraw.
            std::string name = o.name;
            if (&sprite->gameObject() != &o) name += "/" + sprite->gameObject().name;
            // The kind decides which pair of shots a target is measured in, so Show and Measure
            // must split the targets by the same test.
            if (InView(box)) targets_.push_back({hazard ? "hazard" : "pickup", name, sprite, nullptr, box});
        }
    }
    // The heads-up display's star slots, empty while no star of the play has been taken.
    const UI_UI* hud = world_.FindObjectOfType<UI_UI>();
    if (!hud) return;
    hud->gameObject().GetComponentsInChildren(display_, false);
    // Graphics that are already off are dropped, otherwise ShowDisplay(true) would switch them on
    // at the end.
    std::erase_if(display_, [](const Graphic* g) { return !g->enabled(); });
    if (!hud->starContainer) return;
    std::vector<Image*> slots;
    hud->starContainer->GetComponentsInChildren(slots, false);
    for (Image* slot : slots) {
        const RectTransform* rect = slot->GetComponent<RectTransform>();
        // A fully transparent slot draws nothing that could be measured.
        if (!rect || slot->color.a <= 0) continue;
        const Rect r = rect->screenRect();
        targets_.push_back({"star slot", slot->gameObject().name, nullptr, slot, Around({r.x, r.y, 0}, {r.x + r.width, r.y + r.height, 0})});
    }
}

// Switches one group of targets and leaves the other alone: the hazards and pickups with
// ofThePlay, the star slots without it.
void ContrastProbe::Show(bool shown, bool ofThePlay) {
    for (Target& t : targets_) {
        if ((t.kind != "star slot") != ofThePlay) continue;
        if (t.sprite) t.sprite->SetEnabled(shown);
        if (t.graphic) t.graphic->SetEnabled(shown);
    }
}

void ContrastProbe::ShowDisplay(bool shown) {
    for (Graphic* g : display_) g->SetEnabled(shown);
}

// Both shots must show the same scene but for this group, so with_ has to come from the step just
// before the group was hidden.
void ContrastProbe::Measure(const Screenshot& without, bool ofThePlay) {
    for (const Target& t : targets_)
        if ((t.kind != "star slot") == ofThePlay)
            findings_.push_back({t.kind, t.name, ContrastMeter::Measure(with_, without, t.box)});
}

void ContrastProbe::BeginFrame() {
    RenderSystem* render = world_.GetSystem<RenderSystem>();
    if (!render) return;
    switch (step_) {
        case Step::Waiting: {
            const bool playing = PlaySession::Current && PlaySession::Current->Playing();
            // Times are taken in list order, one at a time, so they should ascend; one that has
            // already passed is taken as soon as a play is running.
            if (next_ >= atSeconds_.size() || !playing || world_.time.time() < atSeconds_[next_]) return;
            // Held still, so the shots differ only by what is hidden.
            gameSpeed_ = world_.time.gameSpeed;
            // Stays at 0 through all four captures; the speed kept in gameSpeed_ comes back in the
            // last step.
            world_.time.gameSpeed = 0;
            Gather();
            render->RequestCapture();
            step_ = Step::ShootingWith;
            return;
        }
        case Step::ShootingWith:
            with_ = render->lastCapture();
            // The full picture is now in with_, so the star slots can go; the rest of the display
            // stays as their backdrop.
            Show(false, false);
            render->RequestCapture();
            step_ = Step::ShootingWithout;
            return;
        case Step::ShootingWithout:
            Measure(render->lastCapture(), false);
            // The slots must be switched back on before the display as a whole is hidden, or the
            // last step would be left to do it through ShowDisplay alone.
            Show(true, false);
            ShowDisplay(false);
            render->RequestCapture();
            step_ = Step::ShootingBare;
            return;
        case Step::ShootingBare:
            // Replaces the first picture, which has served its purpose with the star slots; this
            // one has the play without the display over it.
            with_ = render->lastCapture();
            Show(false, true);
            render->RequestCapture();
            step_ = Step::ShootingBareWithout;
            return;
        case Step::ShootingBareWithout:
            Measure(render->lastCapture(), true);
            Show(true, true);
            ShowDisplay(true);
            world_.time.gameSpeed = gameSpeed_;
            // Moves on once the scene and its speed are restored, so the next wait starts from a
            // running play.
            ++next_;
            step_ = Step::Waiting;
            return;
    }
}

}  // namespace dw
