/*
 * Serves ad requests from the house creatives and carries them from loading to closed. Load adds a
 * slot; BeginFrame then finishes the loads that are due, brings the banners in line with what was
 * asked, runs the full-screen ad and delivers the events. Events are queued by Post and reach
 * listeners only in Deliver, after the walks over the slots are done, because a listener may add
 * or release slots. A slot stays, even when failed or closed, until Release. Only the event queue
 * has a lock; the slots belong to the game thread.
 */
#include "engine/ads/HouseAds.hpp"

#include <algorithm>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/ui/UISystem.hpp"

namespace dw {
namespace {

bool FullScreen(AdFormat format) { return format != AdFormat::Banner; }

}  // namespace

HouseAds::HouseAds(World& world) : world_(world) {}

// Filling creatives_, even with an empty list, keeps NoFill from reading the content file. Ads
// already loaded keep their own copy.
void HouseAds::SetCreatives(std::vector<HouseAdCreative> creatives) {
    creatives_ = std::move(creatives);
    creativesProblem_.clear();
}

// The pointer goes into the vector, so a Load or Release makes it invalid; look the id up again
// after either.
HouseAds::Slot* HouseAds::Find(AdId id) {
    auto it = std::find_if(slots_.begin(), slots_.end(), [id](const Slot& s) { return s.id == id; });
    return it == slots_.end() ? nullptr : &*it;
}

const HouseAds::Slot* HouseAds::Find(AdId id) const { return const_cast<HouseAds*>(this)->Find(id); }

// With ads off only the videos the player asks for are served.
bool HouseAds::Served(AdFormat format) const { return !adsOff_ || format == AdFormat::RewardedVideo; }

void HouseAds::Note(const Slot& slot, const std::string& what) const {
    Log::Info(std::string("ads: ") + AdFormatName(slot.format) + " " + what);
}

// Nothing is refused here: NoFill decides when the time comes, so a failure reaches the listener
// after the same wait as a success. A request at 12.0 with loadSeconds at 1 is due at 13.0.
// Unscaled time keeps it running while the game is paused.
AdNetwork::AdId HouseAds::Load(AdFormat format, std::string_view adUnitId, const AdRequest& request, Listener listener) {
    Slot slot;
    slot.id = NextId();
    slot.format = format;
    slot.listener = std::move(listener);
    slot.unit = adUnitId;
    ++requests_[static_cast<std::size_t>(format)];
    slot.readyAt = world_.time.unscaledTime() + loadSeconds;
    Log::Info(std::string("ads: ") + AdFormatName(format) + " requested: unit \"" + std::string(adUnitId) + "\", " +
              request.Describe());
    slots_.push_back(std::move(slot));
    return slots_.back().id;
}

// Asks Served again, so an interstitial loaded before ads were turned off no longer counts as
// loaded.
bool HouseAds::IsLoaded(AdId id) const {
    const Slot* slot = Find(id);
    return slot && slot->state == State::Loaded && Served(slot->format);
}

void HouseAds::Show(AdId id) {
    Slot* slot = Find(id);
    if (!slot) return;
    if (slot->format == AdFormat::Banner) {
        // A banner is only marked here and ShowBanners does the rest, so Show may come before it
        // has loaded.
        slot->wanted = true;
        return;
    }
    // Also turns away an ad that is showing or done: a full-screen ad shows once per load.
    if (!IsLoaded(id)) return;
    // The refused ad stays loaded and can be shown later.
    if (fullScreen()) {
        Note(*slot, "not shown: another ad is on the screen");
        return;
    }
    Open(*slot);
}

// The banner's screen is switched off, not destroyed, so a later Show brings the same one back. A
// full-screen ad is not affected.
void HouseAds::Hide(AdId id) {
    Slot* slot = Find(id);
    if (!slot) return;
    slot->wanted = false;
    if (HouseAdScreen* screen = slot->screen.get(); screen && slot->format == AdFormat::Banner) {
        screen->gameObject().SetActive(false);
    }
}

// Takes the ad away without a Closed event, and events still queued for it are dropped because
// Deliver no longer finds the id. The modal hold must be lifted here too, since CloseScreen does
// not run.
void HouseAds::Release(AdId id) {
    Slot* slot = Find(id);
    if (!slot) return;
    if (HouseAdScreen* screen = slot->screen.get()) {
        if (screen->fullScreen()) {
            if (UISystem* ui = world_.GetSystem<UISystem>()) ui->SetModal(nullptr);
        }
        world_.Destroy(&screen->gameObject());
    }
    slots_.erase(slots_.begin() + (slot - slots_.data()));
}

void HouseAds::StartSplash() {
    // Zero means not requested yet, so repeated calls load one splash. It has no listener, and
    // Deliver passes over its events.
    if (splash_ == 0) splash_ = Load(AdFormat::Splash, "house-splash", AdRequest(), nullptr);
}

void HouseAds::ShowSplash() {
    // May be called again and again: it does nothing until the splash has loaded and the screen is
    // free, then shows it once.
    if (splashShown_ || !IsLoaded(splash_) || fullScreen()) return;
    splashShown_ = true;
    Show(splash_);
}

HouseAdScreen* HouseAds::fullScreen() const {
    for (const Slot& s : slots_) {
        HouseAdScreen* screen = s.screen.get();
        if (s.state == State::Showing && screen && screen->fullScreen()) return screen;
    }
    return nullptr;
}

HouseAdScreen* HouseAds::banner() const {
    for (const Slot& s : slots_) {
        HouseAdScreen* screen = s.screen.get();
        // A banner's state stays Loaded while it is up, so being on the screen is read from its
        // object.
        if (s.format == AdFormat::Banner && screen && screen->gameObject().activeSelf()) return screen;
    }
    return nullptr;
}

void HouseAds::Post(AdId id, AdEvent event) {
    std::lock_guard lock(pendingLock_);
    pending_.push_back({id, std::move(event)});
}

// The order matters: a banner that loads in this frame is shown in it, and events raised by these
// steps go out at the end of the same frame.
void HouseAds::BeginFrame() {
    FinishLoads(world_.time.unscaledTime());
    ShowBanners();
    RunFullScreen(world_.time.unscaledDeltaTime());
    Deliver();
}

// The first reason that applies wins. A load that FailNextLoads makes fail uses up one of its
// count, unless failLoads_ has already refused it.
std::string HouseAds::NoFill(Slot& slot) {
    if (failLoads_) return "no fill (ads are told to fail)";
    if (failNext_ > 0) {
        --failNext_;
        return "no fill (ads are told to fail)";
    }
    if (!Served(slot.format)) return "no fill (ads are off)";
    if (slot.unit.empty()) return "no fill (no ad unit given)";
    if (!creatives_) {
        try {
            creatives_ = HouseAdCreatives::Load(AssetFolder::root());
        } catch (const ContentError& e) {
            // An empty list marks the file as read, so it is not tried again on each request; the
            // kept message explains the later failures.
            creatives_.emplace();
            creativesProblem_ = e.what();
            Log::Error(std::string("no house ads: ") + e.what());
        }
    }
    std::vector<const HouseAdCreative*> ofFormat;
    for (const HouseAdCreative& c : *creatives_) {
        if (c.format == slot.format) ofFormat.push_back(&c);
    }
    if (ofFormat.empty()) {
        return creativesProblem_.empty() ? std::string("no fill (no house ad of this kind)") : "no fill: " + creativesProblem_;
    }
    std::size_t& next = nextCreative_[static_cast<std::size_t>(slot.format)];
    // Creatives of a format take turns: with three of them, counts 0, 1, 2, 3 pick 0, 1, 2, 0. The
    // slot holds a copy, so a later SetCreatives does not touch it.
    slot.creative = *ofFormat[next % ofFormat.size()];
    ++next;
    return {};
}

void HouseAds::FinishLoads(double now) {
    for (std::size_t i = 0; i < slots_.size(); ++i) {
        Slot& slot = slots_[i];
        if (slot.state != State::Loading || now < slot.readyAt) continue;
        std::string problem = NoFill(slot);
        AdEvent event;
        if (problem.empty()) {
            slot.state = State::Loaded;
            Note(slot, "loaded: \"" + slot.creative.headline + "\"");
        } else {
            slot.state = State::Failed;
            Note(slot, "failed to load: " + problem);
            event.type = AdEvent::Type::FailedToLoad;
            event.message = problem;
        }
        Post(slot.id, std::move(event));
    }
}

void HouseAds::ShowBanners() {
    for (Slot& slot : slots_) {
        if (slot.format != AdFormat::Banner) continue;
        // Worked out afresh each frame, so turning ads off hides a banner and turning them on
        // again brings it back without a new request.
        bool shown = slot.wanted && slot.state == State::Loaded && Served(slot.format);
        HouseAdScreen* screen = slot.screen.get();
        if (shown && !screen) {
            screen = &HouseAdScreen::Build(world_, slot.creative, times, sortingOrder);
            slot.screen = screen;
            Note(slot, "shown");
        }
        if (screen && screen->gameObject().activeSelf() != shown) screen->gameObject().SetActive(shown);
    }
}

// Draws one above the banner's canvas. Tick(0) comes after SetModal, as it can already give the
// splash's close button the focus; it also writes the first countdown before the ad is drawn.
void HouseAds::Open(Slot& slot) {
    HouseAdScreen& screen = HouseAdScreen::Build(world_, slot.creative, times, sortingOrder + 1);
    slot.screen = &screen;
    slot.state = State::Showing;
    if (UISystem* ui = world_.GetSystem<UISystem>()) ui->SetModal(&screen.gameObject());
    screen.Tick(0);
    Note(slot, "shown: \"" + slot.creative.headline + "\"");
    AdEvent opening;
    opening.type = AdEvent::Type::Opening;
    Post(slot.id, std::move(opening));
}

void HouseAds::RunFullScreen(float seconds) {
    for (Slot& slot : slots_) {
        if (slot.state != State::Showing || !FullScreen(slot.format)) continue;
        HouseAdScreen* screen = slot.screen.get();
        // The screen was destroyed by something else: the slot is still closed properly, so the
        // modal hold ends and the listener hears Closed.
        if (!screen) {
            CloseScreen(slot);
            return;
        }
        // Back belongs to the ad while it is up, so nothing beneath it closes.
        if (UISystem* ui = world_.GetSystem<UISystem>(); ui && ui->TakeBack()) screen->Close();
        screen->Tick(seconds);
        // watched() stays true until the screen goes, so rewarded keeps the reward to one. It is
        // queued before any Closed event, and the listener gets them in that order.
        if (screen->watched() && !slot.rewarded) {
            slot.rewarded = true;
            Note(slot, "watched to the end: reward " + std::to_string(static_cast<int>(videoReward.amount)) + " " +
                           videoReward.type);
            AdEvent reward;
            reward.type = AdEvent::Type::Rewarded;
            reward.reward = videoReward;
            Post(slot.id, std::move(reward));
        }
        if (screen->closeWanted() || screen->timeUp()) CloseScreen(slot);
        // One full-screen ad is up at a time, so the walk ends with the first.
        return;
    }
}

void HouseAds::CloseScreen(Slot& slot) {
    bool byItself = false;
    if (HouseAdScreen* screen = slot.screen.get()) {
        // Must be read before the screen is destroyed. If the player closes it in the very frame
        // its time runs out, it counts as closed by the player.
        byItself = !screen->closeWanted();
        Note(slot, byItself ? "closed after its time" : "closed by the player");
        world_.Destroy(&screen->gameObject());
    } else {
        Note(slot, "closed");
    }
    slot.screen = nullptr;
    slot.state = State::Done;
    if (UISystem* ui = world_.GetSystem<UISystem>()) {
        ui->SetModal(nullptr);
        // A Return meant for the card's Close, pressed as it went by itself, must not press what lay under it.
        if (byItself) ui->HoldKeysForAMoment();
    }
    AdEvent closed;
    closed.type = AdEvent::Type::Closed;
    Post(slot.id, std::move(closed));
}

void HouseAds::Deliver() {
    {
        std::lock_guard lock(pendingLock_);
        if (pending_.empty()) return;
        // Swapping under the lock lets the listeners run without it: one that shows an ad calls
        // Post, which would otherwise wait on a lock its own thread holds. What they post waits
        // for the next frame.
        delivering_.swap(pending_);
    }
    for (const Pending& p : delivering_) {
        // Looked up for each event, as an earlier listener in this batch may have released the ad.
        const Slot* slot = Find(p.id);
        if (!slot || !slot->listener) continue;
        // A listener may request, show or release ads: call a copy, never the slot's own.
        Listener listener = slot->listener;
        listener(p.event);
    }
    delivering_.clear();
}

}  // namespace dw
