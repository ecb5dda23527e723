#pragma once
#include <string>
#include <vector>

namespace dw {

class App;

// A long run of the whole game by bot, for the sanitizer build: every
// campaign level, the tutorial and endless in turn, again and again, with
// the pause button pressed now and then and some plays restarted halfway,
// until the time is up. It counts what the game reported on the way.
class Soak {
public:
    struct Report {
        int plays = 0;        // plays started
        int victories = 0;    // plays won
        int gameOvers = 0;    // plays lost
        int pauses = 0;       // times the pause panel was opened and closed again
        int restarts = 0;     // plays reloaded halfway
        long rssStartKb = 0;  // resident memory after the first play loaded
        long rssEndKb = 0;    // resident memory after the last play
    };

    float pauseEvery = 7;          // game seconds between two presses of Pause
    float pauseFor = 0.5f;         // game seconds the pause panel stays up
    int restartEvery = 4;          // every this many plays, one is restarted halfway
    float longestPlay = 240;       // game seconds a play may take before the soak moves on
    float afterEnd = 5;            // game seconds the end panels run before the next play

    explicit Soak(App& app);
    // Plays until this many minutes of wall time have passed.
    Report Run(double minutes);

private:
    struct Step {
        std::string scene;
        int level;  // for the campaign scene
    };
    void Play(const Step& step, bool restartHalfway, Report& report);
    void Frame();

    App& app_;
    std::vector<Step> steps_;
};

}  // namespace dw
