/*
 * Extends the track by at most one segment a frame and destroys the segments the player has left
 * behind. The next template comes from three sources asked in turn: tutorials, the fixed order,
 * the random groups; a null answer passes the question on to the next. SpawnPoint is the cursor
 * they share: it gives the position of the next segment, with groupLength set also its group, and
 * it moves on only after a segment was placed. Start has to run first, since it creates the
 * container and puts the cursor at the origin.
 */
#include "flow/PlatformManager.hpp"

#include <algorithm>
#include <cmath>

#include "player/Player.hpp"
#include "session/DailyChallenge.hpp"
#include "session/GlobalValue.hpp"
#include "session/PlaySession.hpp"

namespace dw {

DW_COMPONENT(PlatformManager);

namespace {

// The first empty entry of a template list, as "field/index", or "".
std::string EmptyEntry(const std::vector<Ref<GameObject>>& list, const std::string& field) {
    for (std::size_t i = 0; i < list.size(); ++i) {
        if (!list[i]) return field + "/" + std::to_string(i);
    }
    return {};
}

}  // namespace

void PlatformManager::PlatformContainer::Reflect(RecordBuilder<PlatformContainer>& r) {
    r.Field("numberOfLevelSpawn", &PlatformContainer::numberOfLevelSpawn)
        .Field("Platforms", &PlatformContainer::Platforms);
}

void PlatformManager::Reflect(TypeBuilder<PlatformManager>& t) {
    t.Field("showPlatformType", &PlatformManager::showPlatformType, {"Random", "Order", "OrderToRandom"})
        .Field("SpawnPoint", &PlatformManager::SpawnPoint)
        .Field("MaxPlatform", &PlatformManager::MaxPlatform)
        .Field("step", &PlatformManager::step)
        .Field("Tutorials", &PlatformManager::Tutorials)
        .Field("Levels", &PlatformManager::Levels)
        .Field("listOrderPlatforms", &PlatformManager::listOrderPlatforms)
        .Field("currentGroup", &PlatformManager::currentGroup)
        .Field("numberOfLevelSpawned", &PlatformManager::numberOfLevelSpawned)
        .Field("groupLength", &PlatformManager::groupLength);
}

// Reports the first problem found, or an empty string when there is none. A step of 0 would lay
// every segment on the same spot, and an empty template entry would look like a source with
// nothing to offer, because the pickers use null for that.
std::string PlatformManager::CheckLoaded() const {
    if (!SpawnPoint) return "SpawnPoint: no spawn point is set";
    if (step <= 0) return "step: a segment must be longer than 0 units, not " + std::to_string(step);
    if (groupLength < 0) return "groupLength: expected 0 (groups by draws) or the units each group lays, not " +
                                std::to_string(groupLength);
    std::string empty = EmptyEntry(Tutorials, "Tutorials");
    if (empty.empty()) empty = EmptyEntry(listOrderPlatforms, "listOrderPlatforms");
    // The loop stops at the first empty entry, so the message names the earliest one, such as
    // "Levels/1/Platforms/0".
    for (std::size_t i = 0; i < Levels.size() && empty.empty(); ++i) {
        empty = EmptyEntry(Levels[i].Platforms, "Levels/" + std::to_string(i) + "/Platforms");
    }
    return empty.empty() ? std::string() : empty + ": no segment template";
}

void PlatformManager::Start() {
    GameObject* container = world().CreateObject("Container");
    container->transform().SetPosition(transform().position());
    container->transform().SetRotation(transform().rotation());
    Container = container;
    // The track begins at the origin wherever the spawn point was set up.
    if (SpawnPoint) SpawnPoint->SetPosition({0, 0, 0});
    isCompleteTutorial = GlobalValue::CompleteTutorial() == 1;
    // Seeding from the date alone makes the same day repeat the same draws. The tutorial flag
    // below changes only in this object, so a newcomer's stored progress stays as it was. Text
    // that is no date leaves the world's own random source in use.
    if (const auto date = CalendarDate::Parse(DailyChallenge::day)) {
        daily_ = true;
        dailyTrack_.Seed(DailyChallenge::Seed(*date));
        // Everyone's track that day is the same: no teaching segments for a newcomer.
        isCompleteTutorial = true;
    }
}

void PlatformManager::Update() {
    if (!Container) return;
    // One segment a frame: with MaxPlatform at 4 an empty track takes four frames to fill. A
    // segment removed below is replaced in a later frame at the earliest.
    if (Container->transform().childCount() < MaxPlatform) Spawn();
    RemoveLeftBehind();
}

const GameObject* PlatformManager::NextTutorial() {
    const int count = static_cast<int>(Tutorials.size());
    // isCompleteTutorial is not updated when the last segment is handed out; from then on the
    // index test ends the tutorial for this run. An empty list returns here too, so it never
    // stores the tutorial as completed.
    if (isCompleteTutorial || currentTutorial >= count) return nullptr;
    const GameObject* chosen = Tutorials[static_cast<std::size_t>(currentTutorial)].get();
    currentTutorial += 1;
    // Done once its last segment is placed, even if the run ends before the player gets there.
    if (currentTutorial == count) GlobalValue::CompleteTutorial(1);
    return chosen;
}

const GameObject* PlatformManager::NextInOrder() {
    const int count = static_cast<int>(listOrderPlatforms.size());
    // An ordered mode with nothing to order falls back on the random choice.
    if (showPlatformType == ShowPlatformType::Random || count == 0) return nullptr;
    if (currentOrder >= count) currentOrder = 0;
    const GameObject* chosen = listOrderPlatforms[static_cast<std::size_t>(currentOrder)].get();
    currentOrder += 1;
    // With three entries, Order gives 0, 1, 2, 0 and so on. OrderToRandom gives 0, 1, 2 and then
    // changes the mode itself, so the next call returns null and the random groups take over.
    if (currentOrder == count) {
        if (showPlatformType == ShowPlatformType::Order)
            currentOrder = 0;
        else
            showPlatformType = ShowPlatformType::Random;
    }
    return chosen;
}

const GameObject* PlatformManager::NextAtRandom() {
    const int groups = static_cast<int>(Levels.size());
    if (groups == 0) return nullptr;
    // With groupLength set the cursor decides the group afresh on each draw, so whatever the
    // counting further down does to currentGroup is overwritten by the next call.
    if (groupLength > 0 && SpawnPoint) {
        currentGroup = GroupAt(SpawnPoint->position().x);
        numberOfLevelSpawned = 0;
    }
    // currentGroup can be set from loaded data, so it is brought into range before it is used as
    // an index.
    currentGroup = std::clamp(currentGroup, 0, groups - 1);
    // A group without segments lasts no segments.
    while (Levels[static_cast<std::size_t>(currentGroup)].Platforms.empty() && currentGroup + 1 < groups) {
        currentGroup += 1;
        numberOfLevelSpawned = 0;
    }
    PlatformContainer& group = Levels[static_cast<std::size_t>(currentGroup)];
    // Reached when this group and the ones after it have no segments: Spawn then places nothing
    // and the next frame asks again.
    if (group.Platforms.empty()) return nullptr;
    // One draw per random segment. Another draw from the same source anywhere in this path would
    // change the daily track of a given date.
    const int pick = TrackRandom().Range(0, static_cast<int>(group.Platforms.size()));
    const GameObject* chosen = group.Platforms[static_cast<std::size_t>(pick)].get();
    // Counted after the pick, so a group with numberOfLevelSpawn at 0 still lays one segment. With
    // the default of 10, the tenth draw moves currentGroup on and the eleventh comes from the next
    // group.
    numberOfLevelSpawned += 1;
    // The last group is drawn from for the rest of the run.
    if (numberOfLevelSpawned >= group.numberOfLevelSpawn && currentGroup + 1 < groups) {
        currentGroup += 1;
        numberOfLevelSpawned = 0;
    }
    return chosen;
}

// With groupLength 100 and three groups, x = 250 gives group 2, x = 900 is held at 2 and x = -5 at
// 0.
int PlatformManager::GroupAt(float x) const {
    if (groupLength <= 0 || Levels.empty()) return 0;
    const int stretch = static_cast<int>(std::floor(x / static_cast<float>(groupLength)));
    return std::clamp(stretch, 0, static_cast<int>(Levels.size()) - 1);
}

void PlatformManager::Spawn() {
    if (!Container || !SpawnPoint) return;
    const GameObject* chosen = NextTutorial();
    if (!chosen) chosen = NextInOrder();
    if (!chosen) chosen = NextAtRandom();
    if (!chosen) return;
    const Vector3 at = SpawnPoint->position();
    world().Instantiate(*chosen, at, SpawnPoint->rotation(), Container.get());
    // Only x is carried on; y and z return to 0. With a step of 22 the segments' origins lie at 0,
    // 22, 44 and so on.
    SpawnPoint->SetPosition({at.x + static_cast<float>(step), 0, 0});
}

void PlatformManager::RemoveLeftBehind() {
    // Without a submarine there is nothing to measure "behind" by.
    const PlaySession* play = PlaySession::Current;
    const Player* player = play ? play->player.get() : nullptr;
    if (!player) return;
    const float playerX = player->transform().position().x;
    // Measured from the segment's origin: with a step of 22 and the player at x = 100, a segment
    // at 55 goes and one at exactly 56 stays.
    const float behind = 2.0f * static_cast<float>(step);
    for (Transform* segment : Container->transform().children()) {
        GameObject& o = segment->gameObject();
        // A segment already destroyed may still be among the children until the end of the frame,
        // so it is skipped here.
        if (!o.destroyed() && segment->position().x + behind < playerX) world().Destroy(&o);
    }
}

}  // namespace dw
