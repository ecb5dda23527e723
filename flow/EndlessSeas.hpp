#pragma once
#include <string>
#include <vector>

#include "engine/audio/AudioClip.hpp"
#include "engine/core/World.hpp"
#include "engine/data/TemplateRef.hpp"

namespace dw {

class PlatformManager;
class SpriteRenderer;
class Text;

// Takes an endless run through the seas: the track's groups are the seas'
// segments, each laying `groupLength` units of track, and as the submarine
// crosses into the next stretch the backdrop fades over to that sea's and the
// music to its track. The next backdrop is built, unseen, a little before the
// crossing, so its art is drawn once before it shows and the change has no
// hitch. Past the last sea the run stays in it.
class EndlessSeas : public Behaviour {
public:
    struct Sea {
        std::string nameKey;       // its name in the string tables, for the run-over panel ("map.world2")
        TemplateRef backdrop;      // its far, middle and near layers
        AudioClip music;
        float musicVolume = 0.5f;  // 0..1

        static void Reflect(RecordBuilder<Sea>& r);
    };

    Ref<PlatformManager> track;   // its groups, one per sea, lay the seas' segments
    Ref<GameObject> backdrop;     // the first sea's backdrop, in the scene
    std::vector<Sea> seas;
    Ref<Text> seaLabel;           // the run-over panel's line naming the sea ("WORLD 2 · CORAL GARDENS")
    float fadeSeconds = 2.5f;     // game seconds the backdrop and the music take to change sea
    float preloadUnits = 24;      // units before a crossing where the next backdrop is built, unseen

    static void Reflect(TypeBuilder<EndlessSeas>& t);
    std::string CheckLoaded() const override;

    void Start() override;
    void Update() override;
    void OnDestroy() override;

    // The sea the submarine is in, from 1 (0 before the first frame).
    int SeaNumber() const { return current_ + 1; }
    // Its name in the run's language ("" without seas).
    std::string SeaName() const;
    // The sea laid at x, from 0.
    int SeaAt(float x) const;

private:
    void Enter(int sea);
    void Prepare(int sea);
    void Cross(int sea);
    void Fade(float dt);
    // The pictures of a backdrop, held weakly: the scene may go while they fade.
    static std::vector<Ref<SpriteRenderer>> SpritesOf(const GameObject* backdrop);
    static void SetAlpha(const std::vector<Ref<SpriteRenderer>>& sprites, float alpha);

    int current_ = -1;
    int prepared_ = -1;  // the sea whose backdrop waits unseen
    Ref<GameObject> incoming_;
    float fade_ = 1;     // 0..1 through the change of sea; 1 when none is under way
    bool musicSwitched_ = true;
    std::vector<Ref<SpriteRenderer>> outgoingSprites_, incomingSprites_;
    float musicFrom_ = 0;
};

}  // namespace dw
