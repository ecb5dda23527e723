#pragma once
#include <string>

namespace dw {

// What a play reports in the closing RESULT line of a headless run; the
// game fills it in, the runner prints it.
struct RunReport {
    std::string outcome = "none";  // victory, gameover or none
    int level = 0;
    int coins = 0;
    int stars = 0;
    int distance = 0;  // metres
    std::string daily;  // the day of a daily challenge, YYYY-MM-DD; empty for any other run
    int sea = 0;       // the sea an endless run reached, from 1; 0 when the play has none
    bool ended = false;  // the play is over (the runner then lets the end panels run a little)
    int continues = 0;   // times the play was taken up again after it ended (a continue)
};

}  // namespace dw
