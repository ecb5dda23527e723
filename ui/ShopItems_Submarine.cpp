/*
 * Runs one shop entry from unowned to owned and lets it be picked. Start settles identity,
 * ownership, price and the widgets' own colours, which the later steps rely on. Update then
 * follows the store, so coins spent or a pick made at another entry show here without the entries
 * calling each other. Unlock takes the coins first and changes ownership only if that worked.
 */
#include "ui/ShopItems_Submarine.hpp"

#include "engine/data/Strings.hpp"
#include "ui/GameMode.hpp"
#include "audio/SoundManager.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Button.hpp"
#include "engine/ui/Image.hpp"
#include "engine/ui/Text.hpp"
#include "engine/ui/UISystem.hpp"
#include "session/CharacterHolder.hpp"
#include "session/Achievements.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(ShopItems_Submarine);

void ShopItems_Submarine::Reflect(TypeBuilder<ShopItems_Submarine>& t) {
    t.Field("ID", &ShopItems_Submarine::ID)
        .Field("CharacterTemplate", &ShopItems_Submarine::CharacterTemplate)
        .Field("unlockDefault", &ShopItems_Submarine::unlockDefault)
        .Field("UnlockButton", &ShopItems_Submarine::UnlockButton)
        .Field("StateButton", &ShopItems_Submarine::StateButton)
        .Field("pricetxt", &ShopItems_Submarine::pricetxt)
        .Field("state", &ShopItems_Submarine::state)
        .Field("refusedColor", &ShopItems_Submarine::refusedColor)
        .Field("refusedSeconds", &ShopItems_Submarine::refusedSeconds)
        .Field("unaffordableColor", &ShopItems_Submarine::unaffordableColor)
        .Field("unaffordableTint", &ShopItems_Submarine::unaffordableTint)
        .Method("Unlock", &ShopItems_Submarine::Unlock)
        .Method("Pick", &ShopItems_Submarine::Pick);
}

void ShopItems_Submarine::Start() {
    // Set before the ownership check, which looks the submarine up by this number; 0 means no
    // template.
    CharacterID = CharacterTemplate ? CharacterHolder::IdentityOf(*CharacterTemplate) : 0;
    soundManager = world().FindObjectOfType<SoundManager>();
    isUnlock = unlockDefault || GlobalValue::isCharacterUnlocked(CharacterID);
    ShowButtons();
    if (GameMode* mode = GameMode::Instance) {
        // With another ID, or without a GameMode, the price stays at its initial 1.
        if (ID == 1) price = mode->char1;
        if (ID == 2) price = mode->char2;
        if (ID == 3) price = mode->char3;
    }
    if (pricetxt) {
        pricetxt->text = Strings::Number(price);
        // Both original colours must be saved before ShowAffordable, which may paint over them.
        priceColor = pricetxt->color;
    }
    if (Image* image = UnlockButton ? UnlockButton->GetComponent<Image>() : nullptr) buttonColor = image->color;
    ShowAffordable();
}

void ShopItems_Submarine::ShowAffordable() {
    // One is added so that 0 can mean never read. At a change count of 0 this is 1, so the first
    // call reads the balance; after that it is skipped until a write raises the count.
    const std::uint64_t changes = KeyValueStore::Changes() + 1;
    if (isUnlock || changes == coinsReadAt) return;
    coinsReadAt = changes;
    const bool canPay = GlobalValue::SavedCoins() >= price;
    // Repaints only when the answer flips. It starts as true, matching the untouched colours, so a
    // price that can be paid at first needs no painting.
    if (canPay == affordable) return;
    affordable = canPay;
    if (pricetxt) pricetxt->color = affordable ? priceColor : unaffordableColor;
    if (Image* image = UnlockButton ? UnlockButton->GetComponent<Image>() : nullptr)
        image->color = affordable ? buttonColor : unaffordableTint;
}

void ShopItems_Submarine::ShowButtons() {
    if (UnlockButton) UnlockButton->SetActive(!isUnlock);
    if (StateButton) StateButton->SetActive(isUnlock);
}

void ShopItems_Submarine::Update() {
    ShowAffordable();
    if (!isUnlock || !state) return;
    int picked = GlobalValue::CharacterPicked(0, false);
    // A stored pick of 0 means none was made, and the default submarine then counts as picked.
    bool isPicked = picked == CharacterID || (picked == 0 && unlockDefault);
    const char* key = isPicked ? "shop.picked" : "shop.choose";
    // Translates only when the key changes, not every frame.
    if (state->key == key) return;
    state->key = key;
    state->Translate();
}

void ShopItems_Submarine::CheckHangar() {
    AchievementEvent event;
    event.submarinesOwned = 0;
    // owned() adds 0 or 1 per entry, so isUnlock must already be set or the new purchase is
    // missed.
    for (ShopItems_Submarine* item : world().FindObjectsOfType<ShopItems_Submarine>()) event.submarinesOwned += item->owned();
    Achievements::Check(event);
}

void ShopItems_Submarine::Unlock() {
    SoundManager* sound = soundManager.get();
    if (sound) sound->ClickBut();
    if (isUnlock) return;
    // A refusal returns before anything is unlocked.
    if (!GlobalValue::SpendCoins(price)) {
        if (sound) SoundManager::PlaySfx(sound->soundNotEnoughCoin);
        // Ends an earlier flash. After a second refusal 0.5 seconds into a 0.8 second flash, the
        // first would otherwise restore the colour only 0.3 seconds later.
        StopAllCoroutines();
        StartCoroutine(RefusedCo());
        return;
    }
    GlobalValue::UnlockCharacter(CharacterID);
    isUnlock = true;
    CheckHangar();
    UISystem* ui = world().GetSystem<UISystem>();
    // Asked before ShowButtons hides the buy button, while the focus can still be on it.
    bool hadFocus = ui && UnlockButton && ui->focused() && &ui->focused()->gameObject() == UnlockButton.get();
    ShowButtons();
    // The buy button is gone: a keyboard or pad player carries on from the pick button.
    if (hadFocus && StateButton) ui->SetFocus(StateButton->GetComponent<Button>());
    if (sound) SoundManager::PlaySfx(sound->soundPurchased);
}

Routine ShopItems_Submarine::RefusedCo() {
    if (!pricetxt) co_return;
    pricetxt->color = refusedColor;
    co_await WaitForSecondsRealtime{refusedSeconds};
    // The label is checked again because it may have gone during the wait. The colour follows what
    // is affordable now, not at the refusal.
    if (pricetxt) pricetxt->color = affordable ? priceColor : unaffordableColor;
}

void ShopItems_Submarine::Pick() {
    if (SoundManager* sound = soundManager.get()) sound->ClickBut();
    // Only stores the pick; the entries' labels change in their own Update.
    GlobalValue::CharacterPicked(CharacterID, true);
}

}  // namespace dw
