/*
 * Sets up the gem balance on the first launch, shows it, and passes button presses on to the
 * advertising controller. The text is not polled: whoever changes the balance calls
 * updateNumberOfGemsUITexts afterwards, as AdsController does after AddGems. Writes go straight to
 * the key-value store, while the display reads through GlobalValue.
 */
#include "ads/DemoSceneController.hpp"

#include <limits>
#include <string>

#include "engine/data/Strings.hpp"
#include "ads/AdsController.hpp"
#include "engine/core/Log.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "engine/ui/Text.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

DW_COMPONENT(DemoSceneController);

void DemoSceneController::Reflect(TypeBuilder<DemoSceneController>& t) {
    t.Field("gemsNumberText", &DemoSceneController::gemsNumberText)
        .Method("showInterstitial", &DemoSceneController::showInterstitial)
        .Method("showRewardedVideo", &DemoSceneController::showRewardedVideo)
        .Method("updateNumberOfGemsUITexts", &DemoSceneController::updateNumberOfGemsUITexts);
}

// Read through the progress accessors, so a replay shows the gems it holds for its continue.
int DemoSceneController::NumberOfGems() { return GlobalValue::Gems(); }

void DemoSceneController::NumberOfGems(int gems) {
    if (KeyValueStore* store = KeyValueStore::Main()) {
        store->SetInt(kGems, gems);
        return;
    }
    Log::Error("no progress store is open: the gem balance was not saved");
}

void DemoSceneController::AddGems(int gems) {
    if (KeyValueStore* store = KeyValueStore::Main()) {
        // The store does the addition itself; adding to NumberOfGems() and writing the sum back
        // could, during a replay, turn the replay's held gems into the stored balance.
        store->AddInt(kGems, gems, 0, 0, std::numeric_limits<int>::max());
        return;
    }
    Log::Error("no progress store is open: the gem balance was not saved");
}

void DemoSceneController::Start() {
    // The launch mark limits this setup to once per store. A store that holds 15 gems but no mark
    // gains the mark and keeps its 15.
    if (KeyValueStore* store = KeyValueStore::Main(); store && store->GetString(kLaunched) != "Yes") {
        store->SetString(kLaunched, "Yes");
        // Only a balance that was never stored starts at 0: gems already earned stay.
        if (!store->HasKey(kGems)) store->SetInt(kGems, 0);
    }
    updateNumberOfGemsUITexts();
}

void DemoSceneController::showInterstitial() {
    if (AdsController::instance) AdsController::instance->showInterstitial();
}

void DemoSceneController::showRewardedVideo() {
    if (AdsController::instance) AdsController::instance->showRewardBasedVideo();
}

void DemoSceneController::updateNumberOfGemsUITexts() {
    if (gemsNumberText) gemsNumberText->text = Strings::Number(NumberOfGems());
}

}  // namespace dw
