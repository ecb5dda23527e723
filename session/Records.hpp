#pragma once
#include <string>
#include <vector>

namespace dw {

// A level's records: the best of every win, kept in the progress store beside the stars.
struct LevelRecord {
    int stars = 0;      // the best stars ("LevelStars" + level, kept by GlobalValue)
    int bestTime = 0;   // hundredths of a second from the start to the gate; 0: never won
    int mostCoins = 0;  // the most coins one win picked up
};

// What a win beat.
struct RecordNews {
    bool firstWin = false;
    bool time = false;   // faster than the best time
    bool coins = false;  // more coins than any win before
    bool stars = false;  // more stars than any win before
    // A record beaten, which is news only when there was one before.
    bool Beaten() const { return !firstWin && (time || coins || stars); }
};

// A win as the records met it.
struct RecordWin {
    int level = 0;
    int time = 0;  // hundredths of a second
    int best = 0;  // the best time after it
    RecordNews news;
};

// One endless run of the top ten.
struct EndlessRun {
    int distance = 0;  // metres
    int coins = 0;
    int sea = 1;       // the sea it reached, 1..5
    std::string date;  // YYYY-MM-DD by the local clock

    bool operator==(const EndlessRun&) const = default;
};

// The player's records: per campaign level (best stars, best time, most coins) and the ten longest endless
// runs. Only ever improved by play; a reset of all data clears them with everything else. Store keys:
// "LevelBestTime" + level, "LevelMostCoins" + level, "EndlessTop1" .. "EndlessTop10" (text:
// "distance coins sea date").
class Records {
public:
    static constexpr int kEndlessKept = 10;

    // The last win this run offered, for its victory panel.
    static inline RecordWin lastWin;

    static LevelRecord Level(int level);
    // Keeps what a win of level beat and says what that was; the stars themselves are stored by the win.
    static RecordNews OfferWin(int level, double seconds, int coins, int stars);

    // Longest first; an entry the store holds damaged is left out.
    static std::vector<EndlessRun> EndlessTop();
    // Puts run among the ten longest when it is one of them: its place from 1, or 0.
    static int OfferEndless(const EndlessRun& run);
    // Takes an entry exactly like run out of the ten, the ones below moving up (a run that went on after a
    // continue is kept once, as it ended); nothing when none is like it.
    static void WithdrawEndless(const EndlessRun& run);

    // "1:12.4" (minutes, seconds, tenths; the language's decimal mark) of hundredths of a second.
    static std::string FormatTime(int hundredths);
};

}  // namespace dw
