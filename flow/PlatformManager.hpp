#pragma once
#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {

// Builds the endless track while the submarine moves: copies segment
// templates side by side along x under one "Container" object, keeps
// MaxPlatform of them alive and removes those the player has left two
// segment lengths behind. A new player first gets the tutorial segments,
// once in a lifetime; then segments come in a fixed order, in that order
// once and then at random, or at random from a sequence of groups, each
// lasting a number of draws or a stretch of track (the endless seas).
class PlatformManager : public Behaviour {
public:
    enum class ShowPlatformType { Random = 0, Order = 1, OrderToRandom = 2 };

    // One group of segments for the random choice.
    struct PlatformContainer {
        int numberOfLevelSpawn = 10;             // segments drawn from it before the next group takes over
        std::vector<Ref<GameObject>> Platforms;  // segment templates

        static void Reflect(RecordBuilder<PlatformContainer>& r);
    };

    ShowPlatformType showPlatformType = ShowPlatformType::Random;  // OrderToRandom turns Random for the rest of the run
    Ref<Transform> SpawnPoint;                                     // where the next segment goes
    int MaxPlatform = 4;                                           // segments kept in the scene
    int step = 22;                                    // units: the length of one segment, the spacing of their origins
    std::vector<Ref<GameObject>> Tutorials;           // shown in order to a new player
    std::vector<PlatformContainer> Levels;            // groups for the random choice, in the order they are used
    std::vector<Ref<GameObject>> listOrderPlatforms;  // segments of the ordered modes
    int currentGroup = 0;                             // the group the random choice draws from
    int numberOfLevelSpawned = 0;                     // segments drawn from that group so far
    int groupLength = 0;  // units of track each group lays before the next takes over; 0: groups last by draws

    static void Reflect(TypeBuilder<PlatformManager>& t);
    std::string CheckLoaded() const override;

    void Start() override;
    void Update() override;

    // Places the next segment at SpawnPoint and moves SpawnPoint one step on;
    // when no template is available, places nothing and stays.
    void Spawn();

    // The group that lays the track at x, with groupLength set: the last one from its stretch on.
    int GroupAt(float x) const;

    // The parent of every live segment (empty before the first frame).
    GameObject* container() const { return Container.get(); }

private:
    const GameObject* NextTutorial();
    const GameObject* NextInOrder();
    const GameObject* NextAtRandom();
    void RemoveLeftBehind();
    // The daily challenge draws its segments from the date alone; any other run from the world's source.
    Random& TrackRandom() { return daily_ ? dailyTrack_ : world().random; }

    Ref<GameObject> Container;
    int currentTutorial = 0;
    bool isCompleteTutorial = false;
    int currentOrder = 0;
    bool daily_ = false;
    Random dailyTrack_;
};

}  // namespace dw
