#pragma once
#include <string>

#include "engine/core/System.hpp"
#include "engine/render/RenderOverlay.hpp"

namespace dw {

class KeyValueStore;
class World;

// A strip across the bottom of the window for the first seconds of a run, telling the player what the
// store's log line says, which a player in a window never reads: that progress will not be saved this
// session, or that an unreadable save file was set aside and play starts afresh.
class StoreNotice : public System, public RenderOverlay {
public:
    float seconds = 12;        // real seconds the notice stays up
    float fontSize = 16;       // design pixels
    float stripHeight = 34;    // design pixels: below the menu's lowest buttons

    StoreNotice(World& world, std::string text);

    int overlayOrder() const override { return 1000; }  // over every canvas
    void DrawOverlay(RenderSystem& render) override;
    const std::string& text() const { return text_; }

    // What the player should be told about the store; empty when it is sound and nothing was set aside.
    static std::string TextFor(const KeyValueStore& store);

private:
    World& world_;
    std::string text_;
};

}  // namespace dw
