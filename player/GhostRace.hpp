#pragma once
#include "engine/core/World.hpp"
#include "session/GhostTrack.hpp"
#include "session/IListener.hpp"

namespace dw {

class SpriteRenderer;

// The race against the best run of a campaign level, of the endless track or of a day's daily challenge. It samples
// the player's position at every fixed step of the play, and the director has it keep that track as the ghost when
// the win set a new best time or the endless run went further than any before. While a ghost of
// the level is kept (and the "Ghosts" setting is on) it draws a faint copy of the submarine where the best run was
// at the same moment of the play, behind the player. The ghost is only a picture: no collider, no sound, nothing
// that draws from the world's random numbers, so a play runs the same with or without one.
class GhostRace : public Behaviour, public IListener {
public:
    float opacity = 0.4f;  // the ghost's alpha, 0..1

    static void Reflect(TypeBuilder<GhostRace>& t) { t.Field("opacity", &GhostRace::opacity); }

    void Start() override;
    void FixedUpdate() override;
    void LateUpdate() override;

    void IPlay() override;
    void ISuccess() override { ShowGhost(false); }
    void IGameOver() override { ShowGhost(false); }
    void IOnRespawn() override { ShowGhost(true); }

    // Writes this play's track as the level's ghost, replacing the one before.
    void KeepAsBest();

    // The ghost's picture while one is shown (for tests and screenshots), else null.
    const SpriteRenderer* ghost() const;

private:
    void LoadBest();
    void MakeGhost();
    void ShowGhost(bool shown);

    int level_ = 0;       // 0 for an endless run
    std::string daily_;   // the daily challenge's day, for an endless run of one
    std::optional<GhostTrack> best_;  // the ghost raced against, when one was read
    GhostTrack run_;                  // this play's track
    bool recording_ = false;
    Ref<SpriteRenderer> ghost_;
};

}  // namespace dw
