/*
 * Keeps the single splash provider and puts a LocalSplashAd in place of null, so Current() can
 * dereference it without a check.
 */
#include "engine/platform/SplashAd.hpp"

#include "engine/platform/LocalSplashAd.hpp"

namespace dw {
namespace {

std::unique_ptr<SplashAd>& Provider() {
    static std::unique_ptr<SplashAd> provider = std::make_unique<LocalSplashAd>();
    return provider;
}

}  // namespace

SplashAd& SplashAd::Current() { return *Provider(); }

void SplashAd::Install(std::unique_ptr<SplashAd> provider) {
    // The old provider is destroyed here, so references from Current() end with it.
    Provider() = provider ? std::move(provider) : std::make_unique<LocalSplashAd>();
}

}  // namespace dw
