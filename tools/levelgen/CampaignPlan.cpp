/*
 * Reads the campaign's JSON file into a CampaignPlan and refuses it at the first thing that is
 * wrong. Load goes through seas, then motifs, then levels, and that order matters because
 * ReadLevel checks a level's sea and motif against what has already been read. The readers pass
 * down a path such as "/levels/3/opening/0", which Fail puts into its error, and they rely on Fail
 * not returning. Defaults come mostly from the plan structs' own initialisers, handed in as
 * fallbacks.
 */
#include "CampaignPlan.hpp"

#include <nlohmann/json.hpp>
#include <map>
#include <stdexcept>
#include <utility>

#include "tools/common/JsonFile.hpp"

namespace levelgen {
namespace {

using Json = nlohmann::ordered_json;

using tools::Fail;

// Fixes the shared reader to double; whole-number fields are cast by the caller.
double Number(const Json& o, const char* key, double fallback, const std::string& at) {
    return tools::Number<double>(o, key, fallback, at);
}

// The fallback stands in for a missing key and nothing else: an empty text in the file is returned
// as it is, and a null is an error.
std::string Text(const Json& o, const char* key, const std::string& fallback, const std::string& at) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_string()) Fail(at + "/" + key, "expected a text");
    return o[key].get<std::string>();
}

// A missing key and an empty list both give an empty result, so a caller that needs at least one
// entry has to check for itself, as ReadSea does for columns.
std::vector<std::string> Texts(const Json& o, const char* key, const std::string& at) {
    std::vector<std::string> out;
    if (!o.contains(key)) return out;
    if (!o[key].is_array()) Fail(at + "/" + key, "expected a list of texts");
    for (std::size_t i = 0; i < o[key].size(); ++i) {
        if (!o[key][i].is_string()) Fail(at + "/" + key + "/" + std::to_string(i), "expected a text");
        out.push_back(o[key][i].get<std::string>());
    }
    return out;
}

// Serves both a sea's scenery and the pieces of a motif, so the same rules hold for the two. A
// missing place or spacing takes SceneryKind's defaults, "floor" and 14 units; the template has no
// default and must be given.
SceneryKind ReadScenery(const Json& s, const std::string& here) {
    if (!s.is_object()) Fail(here, "expected an object");
    SceneryKind kind;
    kind.templateName = Text(s, "template", "", here);
    kind.place = Text(s, "place", kind.place, here);
    kind.every = Number(s, "every", kind.every, here);
    kind.lift = Number(s, "lift", kind.lift, here);
    if (kind.templateName.empty()) Fail(here + "/template", "expected a template name");
    if (kind.place != "floor" && kind.place != "ceiling" && kind.place != "water") {
        Fail(here + "/place", "expected floor, ceiling or water");
    }
    if (kind.every < 2) Fail(here + "/every", "expected at least 2 units between two");
    return kind;
}

// Each motif keeps its pieces in file order. An empty motif is refused, so a level that names one
// has at least one piece to show for it.
std::map<std::string, std::vector<SceneryKind>> ReadMotifs(const Json& j, const std::string& at) {
    if (!j.is_object()) Fail(at, "expected an object of motifs by name");
    std::map<std::string, std::vector<SceneryKind>> motifs;
    for (const auto& [name, pieces] : j.items()) {
        const std::string here = at + "/" + name;
        if (!pieces.is_array() || pieces.empty()) Fail(here, "expected a list of the pieces a motif is made of");
        for (std::size_t i = 0; i < pieces.size(); ++i) motifs[name].push_back(ReadScenery(pieces[i], here + "/" + std::to_string(i)));
    }
    return motifs;
}

Sea ReadSea(const Json& j, const std::string& at) {
    if (!j.is_object()) Fail(at, "expected an object");
    Sea sea;
    sea.name = Text(j, "name", "", at);
    sea.music = Text(j, "music", "", at);
    sea.columns = Texts(j, "columns", at);
    // LevelBuilder picks column sprites by a turn counter modulo this list's size, so it must not
    // be empty.
    if (sea.columns.empty()) Fail(at + "/columns", "a sea needs at least one rock column sprite");
    sea.slab = Text(j, "slab", "rock_slab.svg", at);
    sea.floor = Text(j, "floor", "seabed_strip.svg", at);
    sea.ledge = Text(j, "ledge", "ledge_grate.svg", at);
    // An empty backdrop or music is allowed: LevelBuilder::Build then leaves that part out of the
    // level.
    sea.backdrop = Text(j, "backdrop", "", at);
    if (j.contains("scenery")) {
        if (!j["scenery"].is_array()) Fail(at + "/scenery", "expected a list");
        for (std::size_t i = 0; i < j["scenery"].size(); ++i) {
            sea.scenery.push_back(ReadScenery(j["scenery"][i], at + "/scenery/" + std::to_string(i)));
        }
    }
    if (j.contains("motifTint")) {
        const Json& tint = j["motifTint"];
        if (!tint.is_array() || tint.size() != 4) Fail(at + "/motifTint", "expected a colour [r, g, b, a]");
        for (const Json& c : tint) {
            if (!c.is_number() || c.get<double>() < 0 || c.get<double>() > 1) Fail(at + "/motifTint", "expected numbers 0..1");
        }
        // Kept as the JSON array it was read from, once its four numbers have been checked;
        // without the key the tint stays [1, 1, 1, 1].
        sea.motifTint = tint;
    }
    return sea;
}

PieceDef ReadPiece(const Json& j, const std::string& at) {
    PieceDef p;
    // The short form: "mines" alone means the same as {"kind": "mines"}, with difficulty -1, which
    // takes the level's, and no intro.
    if (j.is_string()) {
        p.kind = j.get<std::string>();
        return p;
    }
    if (!j.is_object()) Fail(at, "expected a piece kind or an object with a \"kind\"");
    p.kind = Text(j, "kind", "", at);
    p.difficulty = Number(j, "difficulty", p.difficulty, at);
    if (j.contains("intro")) {
        if (!j["intro"].is_boolean()) Fail(at + "/intro", "expected true or false");
        p.intro = j["intro"].get<bool>();
    }
    if (p.kind.empty()) Fail(at + "/kind", "expected a piece kind");
    return p;
}

// Whatever the file leaves out keeps BossPlan's defaults, so an empty object is a valid boss:
// boss_hermit, no waves, and a health item every 60 units.
BossPlan ReadBoss(const Json& j, const std::string& at) {
    if (!j.is_object()) Fail(at, "expected an object");
    BossPlan boss;
    if (j.contains("template")) {
        if (!j["template"].is_string() || j["template"].get<std::string>().empty()) Fail(at + "/template", "expected a boss template's name");
        boss.templateName = j["template"].get<std::string>();
    }
    if (j.contains("submarine")) {
        if (!j["submarine"].is_object()) Fail(at + "/submarine", "expected the boss's fields");
        // Copied without a look at its fields, as they belong to the boss template; without the
        // key it stays null.
        boss.submarine = j["submarine"];
    }
    boss.waveInterval = Number(j, "waveInterval", boss.waveInterval, at);
    boss.healthEvery = Number(j, "healthEvery", boss.healthEvery, at);
    if (boss.healthEvery < 10) Fail(at + "/healthEvery", "expected at least 10 units between two health items");
    if (j.contains("waves")) {
        if (!j["waves"].is_array()) Fail(at + "/waves", "expected a list of waves");
        for (std::size_t i = 0; i < j["waves"].size(); ++i) {
            const Json& wave = j["waves"][i];
            const std::string here = at + "/waves/" + std::to_string(i);
            // A wave such as ["Up", "Down"] needs at least one lane, while the list of waves
            // itself may be empty.
            if (!wave.is_array() || wave.empty()) Fail(here, "expected a list of lanes");
            std::vector<std::string> lanes;
            for (const Json& lane : wave) {
                // The type is tested first, so that the comparisons below it see a text.
                if (!lane.is_string() || (lane != "Up" && lane != "Middle" && lane != "Down")) {
                    Fail(here, "expected lanes Up, Middle or Down");
                }
                lanes.push_back(lane.get<std::string>());
            }
            boss.waves.push_back(std::move(lanes));
        }
    }
    return boss;
}

// Reads one level and checks it against the plan so far, whose seas and motifs must be filled in
// by now. A handmade level goes through the same checks, apart from the need for an opening or a
// pool.
LevelPlan ReadLevel(const Json& j, const CampaignPlan& plan, const std::string& at) {
    const std::size_t seas = plan.seas.size();
    if (!j.is_object()) Fail(at, "expected an object");
    LevelPlan l;
    l.number = static_cast<int>(Number(j, "level", 0, at));
    // The fallback of 0 fails this test, which makes the number compulsory.
    if (l.number < 1) Fail(at + "/level", "expected a level number from 1");
    l.handmade = Text(j, "handmade", "", at);
    l.sea = static_cast<int>(Number(j, "sea", 1, at));
    // Seas count from 1, so the last valid value equals the size of the list; with no seas at all,
    // every level is refused.
    if (l.sea < 1 || l.sea > static_cast<int>(seas)) Fail(at + "/sea", "no such sea");
    // From about 40 seconds of play at level 1 to about 120 at level 50 (the scroll is 3.5 units a second).
    l.length = Number(j, "length", 140 + (l.number - 1) * 5.8, at);
    l.difficulty = Number(j, "difficulty", 0, at);
    if (l.difficulty < 0 || l.difficulty > 1) Fail(at + "/difficulty", "expected 0..1");
    // Falling back on the level number gives levels without a seed different ones that stay the
    // same from run to run.
    l.seed = static_cast<unsigned>(Number(j, "seed", l.number, at));
    l.starReach = Number(j, "starReach", l.starReach, at);
    if (l.starReach < 0 || l.starReach > 1) Fail(at + "/starReach", "expected 0..1");
    if (j.contains("starsOff")) {
        if (!j["starsOff"].is_array()) Fail(at + "/starsOff", "expected a list of x");
        for (std::size_t i = 0; i < j["starsOff"].size(); ++i) {
            if (!j["starsOff"][i].is_number()) Fail(at + "/starsOff/" + std::to_string(i), "expected an x");
            l.starsOff.push_back(j["starsOff"][i].get<double>());
        }
    }
    if (j.contains("opening")) {
        if (!j["opening"].is_array()) Fail(at + "/opening", "expected a list of pieces");
        for (std::size_t i = 0; i < j["opening"].size(); ++i) {
            l.opening.push_back(ReadPiece(j["opening"][i], at + "/opening/" + std::to_string(i)));
        }
    }
    l.pool = Texts(j, "pool", at);
    l.motif = Text(j, "motif", "", at);
    // A missing motif reads as "", which fails here unless the plan has a motif of that name, so
    // in practice each level must name one.
    if (!plan.motifs.count(l.motif)) Fail(at + "/motif", "expected the name of one of the plan's motifs");
    if (j.contains("boss")) l.boss = ReadBoss(j["boss"], at + "/boss");
    // Either one is enough: a level may be laid out by its opening alone.
    if (l.handmade.empty() && l.pool.empty() && l.opening.empty()) Fail(at, "a generated level needs an opening or a pool");
    return l;
}

}  // namespace

// Returns a plan only if the whole file passes. A root that isn't an object contains no keys, so
// it fails as a missing "/seas".
CampaignPlan CampaignPlan::Load(const std::filesystem::path& file) {
    const Json root = tools::ReadJsonFile<Json>(file);
    CampaignPlan plan;
    if (!root.contains("seas") || !root["seas"].is_array()) Fail("/seas", "expected a list of seas");
    for (std::size_t i = 0; i < root["seas"].size(); ++i) plan.seas.push_back(ReadSea(root["seas"][i], "/seas/" + std::to_string(i)));
    if (root.contains("motifs")) plan.motifs = ReadMotifs(root["motifs"], "/motifs");
    if (!root.contains("levels") || !root["levels"].is_array()) Fail("/levels", "expected a list of levels");
    std::map<std::pair<int, std::string>, int> seen;  // (sea, motif) -> the level that has it
    for (std::size_t i = 0; i < root["levels"].size(); ++i) {
        const std::string at = "/levels/" + std::to_string(i);
        LevelPlan l = ReadLevel(root["levels"][i], plan, at);
        // The third entry, at index 2, must be level 3. This rules out gaps and duplicates and
        // lets levels[n - 1] stand for level n.
        if (l.number != static_cast<int>(i) + 1) Fail(at + "/level", "levels must be listed 1, 2, 3, ... in order");
        // Levels of one sea are told apart by their landmarks.
        auto [it, fresh] = seen.try_emplace({l.sea, l.motif}, l.number);
        // try_emplace leaves an existing entry alone, so it->second is still the earlier level,
        // which the error names. The same motif may return in another sea.
        if (!fresh) Fail(at + "/motif", "\"" + l.motif + "\" is level " + std::to_string(it->second) + "'s, in the same sea");
        // The move comes last, since the check and its error text still read l.
        plan.levels.push_back(std::move(l));
    }
    return plan;
}

}  // namespace levelgen
