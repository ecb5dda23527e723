#pragma once
#include <cstddef>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "engine/ads/AdNetwork.hpp"
#include "engine/ads/HouseAdCreatives.hpp"
#include "engine/ads/HouseAdScreen.hpp"
#include "engine/core/Ref.hpp"
#include "engine/core/System.hpp"

namespace dw {

class World;

// The ad network of a game that ships offline: it serves our own ads (the
// content's HouseAdCreatives, promoting the game's modes and submarines)
// as in-game screens. A request loads after loadSeconds of real time; a
// banner shows as a strip across the top, an interstitial or the splash
// as a full-screen card, a rewarded video as a full-screen clip of a
// submarine swimming by, each with an "AD" tag and a close button that
// keyboard and gamepad focus reach (Back closes too). Full-screen ads are
// modal (UISystem::SetModal) and come one at a time. Every request and
// event is logged ("ads: ..."), with the request's extras, and every event
// reaches its listener at the start of a frame on the game thread.
class HouseAds : public System, public AdNetwork {
public:
    float loadSeconds = 1;            // real seconds from a request to its ad being ready
    HouseAdTimes times;
    AdReward videoReward{"gems", 5};  // what a watched video reports
    int sortingOrder = 900;           // the banner's canvas (full-screen ads one above): over the game's interface, under the frame-time overlay

    explicit HouseAds(World& world);

    int order() const override { return -240; }  // after the UI took this frame's input, before the game runs
    void BeginFrame() override;

    AdId Load(AdFormat format, std::string_view adUnitId, const AdRequest& request, Listener listener) override;
    bool IsLoaded(AdId id) const override;
    void Show(AdId id) override;
    void Hide(AdId id) override;
    void Release(AdId id) override;
    void StartSplash() override;
    void ShowSplash() override;
    void SetAdsOff(bool off) override { adsOff_ = off; }
    void SetFailLoads(bool fail) override { failLoads_ = fail; }

    // Serves these instead of the content's (read on the first request otherwise).
    void SetCreatives(std::vector<HouseAdCreative> creatives);
    // The test hook: the next `count` loads fail.
    void FailNextLoads(int count) { failNext_ = count; }

    bool adsOff() const { return adsOff_; }
    // How many ads of this kind were asked for in this run.
    int requests(AdFormat format) const { return requests_[static_cast<std::size_t>(format)]; }
    // The full-screen ad up now, or null.
    HouseAdScreen* fullScreen() const;
    // The banner on the screen, or null.
    HouseAdScreen* banner() const;

private:
    enum class State { Loading, Loaded, Showing, Done, Failed };
    struct Slot {
        AdId id = 0;
        AdFormat format = AdFormat::Banner;
        std::string unit;
        Listener listener;
        State state = State::Loading;
        double readyAt = 0;  // unscaled seconds
        bool wanted = false;  // a banner asked onto the screen
        bool rewarded = false;
        HouseAdCreative creative;
        Ref<HouseAdScreen> screen;
    };
    struct Pending {
        AdId id;
        AdEvent event;
    };

    Slot* Find(AdId id);
    const Slot* Find(AdId id) const;
    // Safe from any thread: the event waits for the next frame's delivery.
    void Post(AdId id, AdEvent event);
    void Deliver();
    void FinishLoads(double now);
    // Why this load gets no ad; "" when it gets one (then its creative is chosen).
    std::string NoFill(Slot& slot);
    void ShowBanners();
    void RunFullScreen(float seconds);
    void Open(Slot& slot);
    void CloseScreen(Slot& slot);
    void Note(const Slot& slot, const std::string& what) const;
    bool Served(AdFormat format) const;

    World& world_;
    std::vector<Slot> slots_;
    std::mutex pendingLock_;
    std::vector<Pending> pending_;
    std::vector<Pending> delivering_;
    std::optional<std::vector<HouseAdCreative>> creatives_;
    std::string creativesProblem_;
    std::size_t nextCreative_[4] = {};  // per AdFormat: the creative served next
    int requests_[4] = {};              // per AdFormat
    bool adsOff_ = false;
    bool failLoads_ = false;
    int failNext_ = 0;
    AdId splash_ = 0;
    bool splashShown_ = false;
};

}  // namespace dw
