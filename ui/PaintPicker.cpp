/*
 * Start finds the card's submarine and its paints, and from then on shown_ says which of them the
 * card displays. NextPaint only moves shown_, while TakePaint has GemShop buy and wear that
 * scheme; Show then redraws the card from shown_ and the shop's state. Update handles nothing but
 * the row's visibility, polling the ownership because it can change while the card is up.
 */
#include "ui/PaintPicker.hpp"

#include <algorithm>

#include "audio/SoundManager.hpp"
#include "engine/data/Strings.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GemShop.hpp"
#include "ui/ShopItems_Submarine.hpp"

namespace dw {

DW_COMPONENT(PaintPicker);

void PaintPicker::Reflect(TypeBuilder<PaintPicker>& t) {
    t.Field("row", &PaintPicker::row)
        .Field("picture", &PaintPicker::picture)
        .Field("swatch", &PaintPicker::swatch)
        .Field("paintName", &PaintPicker::paintName)
        .Field("action", &PaintPicker::action)
        .Field("gem", &PaintPicker::gem)
        .Field("refusedColor", &PaintPicker::refusedColor)
        .Field("refusedSeconds", &PaintPicker::refusedSeconds)
        .Method("NextPaint", &PaintPicker::NextPaint)
        .Method("TakePaint", &PaintPicker::TakePaint);
}

void PaintPicker::Start() {
    soundManager_ = world().FindObjectOfType<SoundManager>();
    const ShopItems_Submarine* item = GetComponent<ShopItems_Submarine>();
    if (item && item->CharacterTemplate) submarine_ = CharacterHolder::TemplateNameOf(*item->CharacterTemplate);
    paints_ = GemShop::PaintsOf(submarine_);
    const auto worn = std::find(paints_.begin(), paints_.end(), GemShop::Worn(submarine_));
    // If the worn scheme is not in the list, the card starts on the submarine's own colours.
    shown_ = worn == paints_.end() ? -1 : static_cast<int>(worn - paints_.begin());
    // Read before a refusal can recolour the price, because RefusedCo puts this colour back.
    if (action) actionColor_ = action->color;
    Show();
}

void PaintPicker::Update() {
    const ShopItems_Submarine* item = GetComponent<ShopItems_Submarine>();
    const bool shown = item && item->owned() && !paints_.empty();
    if (row && row->activeSelf() != shown) row->SetActive(shown);
}

const PaintScheme* PaintPicker::Shown() const { return shown_ < 0 ? nullptr : paints_[static_cast<std::size_t>(shown_)]; }

void PaintPicker::NextPaint() {
    SoundManager::Click();
    if (paints_.empty()) return;
    // With two paints the presses run -1, 0, 1 and back to -1.
    shown_ = shown_ + 1 < static_cast<int>(paints_.size()) ? shown_ + 1 : -1;
    Show();
}

void PaintPicker::TakePaint() {
    SoundManager::Click();
    const PaintScheme* paint = Shown();
    // The own colours are a null paint: they skip the purchase and reach Wear as null.
    if (paint && !GemShop::Buy(*paint)) {
        if (SoundManager* sound = soundManager_.get()) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        // A second refusal restarts the wait. Otherwise, with 0.8 s, a press 0.5 s after the first
        // would lose its colour after only 0.3 s.
        StopAllCoroutines();
        StartCoroutine(RefusedCo());
        return;
    }
    GemShop::Wear(submarine_, paint);
    Show();
}

void PaintPicker::Show() {
    const PaintScheme* paint = Shown();
    const Color tint = paint ? paint->tint : Color::white();
    if (picture) picture->color = tint;
    if (swatch) swatch->color = tint;
    if (paintName) {
        paintName->key = paint ? paint->name : "paint.own";
        paintName->Translate();
    }
    // The own colours count as owned, so they show neither gem nor price.
    const bool owned = !paint || GemShop::Owned(*paint);
    if (gem) gem->SetActive(!owned);
    if (!action) return;
    action->key = !owned ? "" : GemShop::Worn(submarine_) == paint ? "shop.worn" : "shop.wear";
    action->Translate();
    // The price is a number and not a key, so it goes straight into the text, after the
    // translation step.
    if (!owned) action->text = Strings::Number(paint->price);
}

Routine PaintPicker::RefusedCo() {
    if (!action) co_return;
    action->color = refusedColor;
    // Real time, so the colour also goes back while the time scale is 0. The label is tested again
    // afterwards because it may have gone during the wait.
    co_await WaitForSecondsRealtime{refusedSeconds};
    if (action) action->color = actionColor_;
}

}  // namespace dw
