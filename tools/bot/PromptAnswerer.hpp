#pragma once
#include <cstdint>

namespace dw {

class BotHands;

// Answers a tutorial prompt as a player does: lets go of every control for
// a moment, as if reading, then uses the control the prompt teaches (which
// closes it), and lets go once more before the play goes on.
class PromptAnswerer {
public:
    explicit PromptAnswerer(BotHands& hands) : hands_(hands) {}

    // True while it holds the controls: a prompt is up, or it has just closed.
    bool Answer(std::int64_t frame);

    int readingFrames = 40;  // frames it reads a prompt before answering

private:
    void Inject(float horizontal, bool shoot, bool dash);

    BotHands& hands_;
    std::int64_t shownAt_ = -1;  // frame it first saw the prompt up; -1 when none is
};

}  // namespace dw
