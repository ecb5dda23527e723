/*
 * Decides once per showing, in OnEnable, whether the session offers a continue, and fills in price
 * and balance only then. The click passes on a choice and changes neither gems nor play here.
 */
#include "ui/ContinueOffer.hpp"

#include "audio/SoundManager.hpp"
#include "engine/data/Strings.hpp"
#include "engine/input/Input.hpp"
#include "engine/ui/Text.hpp"
#include "session/GemShop.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(ContinueOffer);

void ContinueOffer::Reflect(TypeBuilder<ContinueOffer>& t) {
    t.Field("button", &ContinueOffer::button)
        .Field("label", &ContinueOffer::label)
        .Field("balance", &ContinueOffer::balance)
        .Method("TakeContinue", &ContinueOffer::TakeContinue);
}

void ContinueOffer::OnEnable() {
    const PlaySession* play = PlaySession::Current;
    const bool offered = play && play->ContinueOffered();
    if (button) button->SetActive(offered);
    // Without an offer both texts keep what they last held.
    if (!offered) return;
    if (label) label->text = Strings::Count("play.continue", GemShop::ContinuePrice());
    if (balance) balance->text = Strings::Count("play.gemsLeft", GlobalValue::Gems());
}

void ContinueOffer::TakeContinue() {
    SoundManager::Click();
    // The offer is not checked again here; this only registers the choice under the session's
    // constant.
    Input::Choose(PlaySession::kContinueChoice);
}

}  // namespace dw
