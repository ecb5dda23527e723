#pragma once
#include "engine/core/RunReport.hpp"

namespace dw {

// Counts the plays of a run that ended, from the report of each frame. A play taken up again after its end (a
// continue) was not over after all: its end is taken back, and it counts when it ends for good.
class PlayEnds {
public:
    // Notes one frame's report.
    void Note(const RunReport& report) {
        if (report.continues > continuesSeen_ && count_ > 0) --count_;
        continuesSeen_ = report.continues;
        if (report.ended && !endSeen_) ++count_;
        endSeen_ = report.ended;
    }
    int count() const { return count_; }

private:
    int count_ = 0;
    int continuesSeen_ = 0;
    bool endSeen_ = false;
};

}  // namespace dw
