/*
 * Forwards a behaviour's requests to its owner object and to the World's routines and delayed
 * calls. Starting either one first has to pass CanRun, while stopping, cancelling and querying
 * skip that check. The owner and type pointers are set by GameObject::Attach and must be in place
 * before any of these methods is used.
 */
#include "engine/core/Behaviour.hpp"

#include <string>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"

namespace dw {
namespace {

const MethodInfo* MethodOrLog(const Behaviour& b, std::string_view method) {
    const MethodInfo* m = b.type().FindMethod(method);
    if (!m) Log::Error(b.type().name + " has no method \"" + std::string(method) + "\" to call later (not in its Reflect list)");
    return m;
}

}  // namespace

bool Behaviour::CanRun() const { return enabled_ && owner_->activeInHierarchy() && !owner_->staged() && !owner_->destroyed(); }

// One shared bit is enough: asking for kUpdateCall | kLateUpdateCall (6) is true for a class with
// only LateUpdate (4).
bool Behaviour::Defines(std::uint8_t calls) const { return (type_->calls & calls) != 0; }

Transform& Behaviour::transform() const { return owner_->transform(); }
World& Behaviour::world() const { return owner_->world(); }
const Time& Behaviour::time() const { return owner_->world().time; }

void Behaviour::SetEnabled(bool enabled) { owner_->world().SetEnabled(*this, enabled); }

RoutineHandle Behaviour::StartCoroutine(Routine routine) {
    if (!CanRun()) {
        Log::Warning("a routine of " + type().name + " on " + owner_->name + " was not started: the behaviour is not active");
        return {};
    }
    return world().routines().Start(this, std::move(routine));
}

void Behaviour::StopCoroutine(RoutineHandle handle) { world().routines().Stop(handle); }
void Behaviour::StopAllCoroutines() { world().routines().StopAll(this); }

// A repeat of 0 makes the scheduler drop the call after its first run.
void Behaviour::Invoke(std::string_view method, float delaySeconds) { InvokeRepeating(method, delaySeconds, 0); }

void Behaviour::InvokeRepeating(std::string_view method, float delaySeconds, float repeatSeconds) {
    if (!CanRun()) return;  // a delayed call of an inactive behaviour would be cancelled at once anyway
    if (const MethodInfo* m = MethodOrLog(*this, method)) world().invokes().Schedule(*this, *m, delaySeconds, repeatSeconds);
}

void Behaviour::CancelInvoke() { world().invokes().Cancel(*this); }

void Behaviour::CancelInvoke(std::string_view method) {
    // An unknown name must stop here, because a null method would cancel every call of this
    // behaviour.
    if (const MethodInfo* m = type().FindMethod(method)) world().invokes().Cancel(*this, m);
}

bool Behaviour::IsInvoking() const { return world().invokes().IsPending(*this); }

bool Behaviour::IsInvoking(std::string_view method) const {
    const MethodInfo* m = type().FindMethod(method);
    // Without the null test an unknown name would match any pending call of this behaviour.
    return m && world().invokes().IsPending(*this, m);
}

}  // namespace dw
