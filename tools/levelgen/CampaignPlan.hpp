#pragma once
#include <filesystem>
#include <map>
#include <optional>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace levelgen {

// One stretch of a level: a kind of obstacle course and how hard it is.
struct PieceDef {
    std::string kind;         // "walls", "mines", ...: see Pieces.hpp
    double difficulty = -1;   // 0..1; below 0 takes the level's
    bool intro = false;       // the first meeting with this kind: alone, slow and with room around it
};

// A piece of scenery set along a sea's floor or ceiling, or one of a level's landmarks.
struct SceneryKind {
    std::string templateName;  // "sea1_kelp"
    std::string place = "floor";  // "floor", "ceiling" or "water"
    double every = 14;         // units between two, on average
    double lift = 0;           // a landmark's middle above the floor, below the top or (in the water) above y 0, units
};

// How a sea looks and sounds.
struct Sea {
    std::string name;
    std::string music;               // "music_sea1.ogg"
    std::vector<std::string> columns;  // rock column sprites, 160 x 600 px
    std::string slab;                // sloped rock, 600 x 80 px
    std::string floor;               // the sea floor strip, 1800 x 100 px
    std::string ledge;               // the pass-through ledge, 300 x 32 px
    std::string backdrop;            // template copied once per level: the background and its layers; "" is none
    std::vector<SceneryKind> scenery;
    nlohmann::ordered_json motifTint = {1, 1, 1, 1};  // the colour its levels' landmarks take, r g b a
};

// The fight that ends a boss level: which boss, its settings for the level
// (its health, patrol and attack orders, as the boss template's "Submarine" override) and
// the waves of lane rockets sent while it fights.
struct BossPlan {
    std::string templateName = "boss_hermit";     // the boss: its template, with its art, sounds and attacks
    nlohmann::ordered_json submarine;             // fields of the boss's Submarine, over the template's
    std::vector<std::vector<std::string>> waves;  // lanes ("Up", "Middle", "Down") of each wave, in launch order
    double waveInterval = 1.2;                    // seconds between two launches of a wave
    double healthEvery = 60;                      // units between two health items along the fight
};

// One campaign level as the generator makes it.
struct LevelPlan {
    int number = 0;
    int sea = 1;                     // 1-based
    double length = 0;               // units from the start to the gate
    double difficulty = 0;           // 0..1
    unsigned seed = 0;
    double starReach = 1;            // the hardest star spot (its skill, 0..1) the big stars may take
    std::vector<double> starsOff;    // x of stars the bot found no line to: no big star within 3 units of them
    std::vector<PieceDef> opening;   // laid first, in order
    std::vector<std::string> pool;   // drawn from to fill the rest
    std::string handmade;            // a template made by hand keeps this slot; the generator leaves it alone
    std::string motif;               // the landmark that sets the level apart from the others of its sea
    std::optional<BossPlan> boss;    // the level ends in a boss fight
};

// The generator's input file, tools/levelgen/campaign.json.
struct CampaignPlan {
    std::vector<Sea> seas;
    std::map<std::string, std::vector<SceneryKind>> motifs;  // a level's landmark by name: the pieces it is made of
    std::vector<LevelPlan> levels;

    // Throws std::runtime_error naming the place that is wrong.
    static CampaignPlan Load(const std::filesystem::path& file);
};

}  // namespace levelgen
