/*
 * Opens the configured rate link on a click, and at start deactivates the object if the link would
 * be refused.
 */
#include "ads/Rate.hpp"

#include "audio/SoundManager.hpp"
#include "engine/app/Application.hpp"
#include "engine/platform/ExternalLink.hpp"

namespace dw {

DW_COMPONENT(Rate);

void Rate::Reflect(TypeBuilder<Rate>& t) { t.Field("rateLink", &Rate::rateLink).Method("RateUs", &Rate::RateUs); }

void Rate::Start() {
    if (!linkOpens()) gameObject().SetActive(false);
}

// Refusal returns the reason as text, so an empty result means the link opens.
bool Rate::linkOpens() const { return ExternalLink::Refusal(rateLink).empty(); }

void Rate::RateUs() {
    SoundManager::Click();
    Application::OpenURL(rateLink);
}

}  // namespace dw
