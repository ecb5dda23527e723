#pragma once
#include <algorithm>
#include <cstdint>
#include <string>

#include "engine/app/App.hpp"
#include "engine/core/RunReport.hpp"
#include "engine/core/World.hpp"
#include "flow/GameManager.hpp"
#include "player/Player.hpp"
#include "session/CharacterHolder.hpp"
#include "session/GlobalValue.hpp"
#include "support/TempFolder.hpp"
#include "tools/bot/Bot.hpp"

namespace dw::test {

// Watches the submarine to the end of a play: the least health it had, its
// full health, and whether it ever dashed.
class Witness : public System {
public:
    int order() const override { return 200; }
    void EndFrame() override {
        GameManager* game = GameManager::Instance;
        if (!game || !game->session.player.get()) return;
        lowestHealth = std::min(lowestHealth, game->session.player.get()->currentHealth);
        fullHealth = game->session.player.get()->maxHealth;
        dashed = dashed || game->session.player.get()->isDogging;
    }
    float lowestHealth = 1e9f;
    float fullHealth = 0;
    bool dashed = false;
};

// What a play may change from a new player's first run at 60 frames a second.
struct BotSetup {
    std::string submarine;               // the template picked in the shop; empty: the default one
    float frameSeconds = 1.0f / 60.0f;   // game time per frame
    bool handsOff = false;               // nobody plays: the submarine rides the scroll as it starts (past every prompt)
};

// One whole play of a campaign level by the bot (sharp, or as skilled as
// asked), in this process, headless on a fresh store, watched by a Witness.
struct BotPlay {
    int exitCode = -1;
    RunReport report;
    Witness witness;
    double gameSeconds = 0;

    BotPlay(int level, std::uint64_t seed, const BotSetup& setup = {}, const BotSkill& skill = {}) {
        TempFolder folder;
        AppOptions options;
        options.headless = true;
        options.contentDir = DEEPWAKE_CONTENT_DIR;
        options.dataDir = folder.Path();
        options.scene = "Playing Campaign";
        options.seed = seed;
        options.frameSeconds = setup.frameSeconds;
        GlobalValue::levelPlaying = level;
        App app(options);
        if (!setup.submarine.empty()) GlobalValue::CharacterPicked(CharacterHolder::IdentityOf(setup.submarine), true);
        if (setup.handsOff) {
            // Nobody would close a prompt: the play would stand still instead of being lost.
            GlobalValue::TutoriaMove(true);
            GlobalValue::TutorialShoot(true);
            GlobalValue::TutorialDash(true);
        } else {
            app.world().AddSystem<Bot>(app.world(), app.input(), skill);
        }
        auto& watching = app.world().AddSystem<Witness>();
        exitCode = app.Run();
        report = app.world().report;
        witness = watching;
        gameSeconds = app.world().time.time();
        GlobalValue::levelPlaying = 1;
    }
};

}  // namespace dw::test
