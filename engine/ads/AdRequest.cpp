/*
 * Keeps an ad request's extras in a short list searched from the front, in the order their keys
 * were first added.
 */
#include "engine/ads/AdRequest.hpp"

namespace dw {

AdRequest& AdRequest::AddExtra(std::string_view key, std::string_view value) {
    for (auto& [k, v] : extras_) {
        if (k == key) {
            // Replacing in place keeps keys unique, which lets Extra stop at its first match.
            v = value;
            return *this;
        }
    }
    extras_.emplace_back(key, value);
    return *this;
}

std::string AdRequest::Extra(std::string_view key) const {
    for (const auto& [k, v] : extras_) {
        if (k == key) return v;
    }
    return {};
}

std::string AdRequest::Describe() const {
    if (extras_.empty()) return "no extras";
    std::string text;
    for (const auto& [k, v] : extras_) {
        if (!text.empty()) text += ' ';
        text += k + "=" + v;
    }
    return text;
}

}  // namespace dw
