#pragma once
#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace dw {

// The inputs of one run, as a JSON Lines file: a header line
//   {"version":2,"seed":S,"scene":"...","level":N,"game_speed":P,"invincible":1,"shooting":M}
// (the assists the run was played with: "game_speed" in percent, 50..100,
// "invincible" 0|1 and "shooting" 0..2, how the shoot button fired: once a
// press, while held, by itself; each is written only when it is not the
// default, 100, 0 and 0, and a file without them replays at the defaults)
// then one line per frame on which the input changed
//   {"f":F,"h":H,"v":V,"shoot":0|1,"dash":0|1,"still":1}
// (f counts frames from 0; h and v are the "Horizontal" and "Vertical"
// values the game read, both input sources summed; "still", written only
// when set, marks frames on which the play stood still (time scale 0: the
// pause panel or a tutorial prompt); a value holds until a later line
// changes it), and a line
//   {"f":F,"choice":"NAME"}
// for each choice the player made on a menu that shapes the play (the game
// names them: taking a continue), on the frame the game took it up. Version
// 1 files, written before "still", read the same and leave the time scale
// to the game.
class InputRecording {
public:
    struct Header {
        std::uint64_t seed = 1;
        std::string scene;
        int level = 0;
        int gameSpeed = 100;      // percent of normal speed (an assist)
        bool invincible = false;  // the submarine took no damage (an assist)
        int shooting = 0;         // 0 a rocket a press, 1 rockets while held, 2 rockets by themselves (an assist)
        int version = 2;          // 1: frames on which the play stood still are not marked
        // Stored values that shape the play (the game names them), as they were when recording began; a
        // replay plays from them instead of its own store's. Empty in older files.
        std::map<std::string, int> stored = {};
        std::string daily = {};   // the day of the daily challenge played (the game checks it); empty for none
    };
    struct Sample {
        std::int64_t frame = 0;
        float h = 0;
        float v = 0;
        bool shoot = false;
        bool dash = false;
        bool still = false;  // the play stood still this frame (paused, or frozen by a prompt)
        bool SameInput(const Sample& o) const {
            return h == o.h && v == o.v && shoot == o.shoot && dash == o.dash && still == o.still;
        }
    };

    struct Choice {
        std::int64_t frame = 0;
        std::string name;
    };

    Header header;
    std::vector<Sample> samples;  // in frame order, each differing from the one before
    std::vector<Choice> choices;  // in frame order

    // Throws ContentError naming the file, the line and what is wrong.
    static InputRecording Load(const std::filesystem::path& file);
    // The recording in this text; `file` names it in errors. Throws ContentError like Load.
    static InputRecording Parse(std::string_view text, const std::string& file);
    // Writes the whole file through a temporary one (an old file stays whole if that fails); false (logged) then.
    bool Save(const std::filesystem::path& file) const;
    // The file's first line and a sample's line, each with its line end.
    std::string HeaderLine() const;
    static std::string SampleLine(const Sample& sample);
    static std::string ChoiceLine(const Choice& choice);
    // The input in force at a frame.
    Sample At(std::int64_t frame) const;
};

}  // namespace dw
