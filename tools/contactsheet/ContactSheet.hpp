#pragma once
#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/System.hpp"
#include "engine/platform/Screenshot.hpp"

namespace dw {

class World;

// Takes a level's three review shots while the bot plays it: at the start of
// the play, at the middle of the way to the gate, and at its finale (the
// boss a few seconds after it engages, otherwise as the gate comes into view). Each is
// written as a PNG, and kept small for the sheet of all levels.
class ContactSheet : public System {
public:
    static constexpr int kThumbWidth = 320, kThumbHeight = 180;

    ContactSheet(World& world, std::filesystem::path folder, int level);

    int order() const override { return -100; }  // after the bot has steered
    void BeginFrame() override;

    bool done() const { return next_ >= kShots; }
    // The shots taken so far, at thumbnail size, in order.
    const std::vector<Screenshot>& thumbnails() const { return thumbnails_; }

    // Shrinks a screenshot by averaging blocks of pixels.
    static Screenshot Shrink(const Screenshot& shot, int width, int height);

private:
    static constexpr int kShots = 3;
    bool Due() const;
    void Keep();

    World& world_;
    std::filesystem::path folder_;
    int level_;
    std::vector<Screenshot> thumbnails_;
    int next_ = 0;          // the shot to take next
    bool capturing_ = false;  // a capture was asked for and is drawn this frame
    double engagedAt_ = -1;   // game seconds when a boss started its fight
};

}  // namespace dw
