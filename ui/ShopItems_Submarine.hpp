#pragma once
#include <cstdint>

#include "engine/core/World.hpp"

namespace dw {

class SoundManager;
class Text;

// One submarine of the shop: its price and a buy button while it is not
// owned, then a pick button reading "Picked" or "Choose". Buying spends
// coins and unlocks it for good; picking makes it the one played.
class ShopItems_Submarine : public Behaviour {
public:
    int ID = 1;                        // entries 1 to 3 take their price from the app settings
    Ref<GameObject> CharacterTemplate; // the submarine sold here (the same template the holder lists)
    bool unlockDefault = false;        // owned from the start: the default submarine
    Ref<GameObject> UnlockButton;      // shown while not owned
    Ref<GameObject> StateButton;       // shown once owned
    Ref<Text> pricetxt;
    Ref<Text> state;                   // "Picked" or "Choose"
    Color refusedColor{0.7f, 0.04f, 0.04f, 1};  // the price's colour for a moment after a refused purchase
    float refusedSeconds = 0.8f;                // how long, in seconds of real time
    Color unaffordableColor{0.62f, 0.66f, 0.72f, 1};  // the price's colour while the balance falls short of it
    Color unaffordableTint{0.62f, 0.62f, 0.66f, 1};   // the buy button's image tint meanwhile

    static void Reflect(TypeBuilder<ShopItems_Submarine>& t);

    void Start() override;
    void Update() override;

    // Buys it when the balance covers the price; otherwise (or when owned already) nothing changes.
    void Unlock();
    // Makes it the submarine played.
    void Pick();

    int Price() const { return price; }
    bool owned() const { return isUnlock; }
    int identity() const { return CharacterID; }

private:
    void ShowButtons();
    // Greys the price and its button while the balance cannot pay it (read again only after a store write).
    void ShowAffordable();
    // Counts the submarines owned after a purchase, for the achievement that asks for all of them.
    void CheckHangar();
    // Says "not enough coins" to the eye too: the price turns red for a moment.
    Routine RefusedCo();

    int price = 1;
    bool isUnlock = false;
    Color priceColor;  // the price's own colour, shown again after a refusal
    Color buttonColor;  // the buy button image's own colour
    bool affordable = true;
    std::uint64_t coinsReadAt = 0;  // the store's change count when the balance was last read; 0: never
    Ref<SoundManager> soundManager;
    int CharacterID = 0;
};

}  // namespace dw
