/*
 * Draws one line of text on a dark strip until the world's unscaled clock passes `seconds`, with
 * TextFor turning the state of a store into that text.
 */
#include "engine/app/StoreNotice.hpp"

#include "engine/core/World.hpp"
#include "engine/data/Strings.hpp"
#include "engine/platform/DesignResolution.hpp"
#include "engine/render/Font.hpp"
#include "engine/render/Rect.hpp"
#include "engine/render/RenderSystem.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {

StoreNotice::StoreNotice(World& world, std::string text) : world_(world), text_(std::move(text)) {}

void StoreNotice::DrawOverlay(RenderSystem& render) {
    // Empty text means there is nothing to tell, so no strip is drawn either.
    if (text_.empty() || world_.time.unscaledTime() > seconds) return;
    const float width = static_cast<float>(kDesignWidth);
    render.FillRect({0, 0, width, stripHeight}, {0.05f, 0.02f, 0.02f, 0.85f});
    render.DrawText(this, text_, Font(), fontSize, TextAnchor::MiddleCenter, {24, 0, width - 48, stripHeight},
                    {1, 0.85f, 0.6f, 1});
}

std::string StoreNotice::TextFor(const KeyValueStore& store) {
    // Only one message fits, so a store that cannot save at all takes precedence over a file set
    // aside.
    if (!store.IsPersistent()) return Strings::Format("store.notSaved", {{"reason", store.Problem()}});
    if (!store.MovedAsidePath().empty())
        return Strings::Format("store.setAside", {{"file", store.MovedAsidePath().filename().string()}});
    return {};
}

}  // namespace dw
