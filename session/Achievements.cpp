/*
 * Loads achievement definitions from JSON, tests them against game events and stored progress, and
 * records the ones earned. All loads the list on first use, and Check walks it, writes each new
 * success to the store and queues its id. NextToAnnounce later takes those ids off the queue one
 * at a time. The list, its loaded flag and the queue are static, so every caller shares them.
 */
#include "session/Achievements.hpp"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "engine/core/FileContents.hpp"
#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/JsonText.hpp"
#include "engine/platform/AssetFolder.hpp"
#include "engine/store/KeyValueStore.hpp"
#include "session/GlobalValue.hpp"

namespace dw {

namespace {

// Ties a kind's JSON name to its enum value and to the one key that carries its figure. A new kind
// needs a row here and a case in Meets.
struct KindName {
    const char* name;
    AchievementKind kind;
    const char* figure;  // the field holding its figure
};
constexpr KindName kKinds[] = {
    {"levelsWon", AchievementKind::LevelsWon, "count"},
    {"starsTotal", AchievementKind::StarsTotal, "count"},
    {"seaStars", AchievementKind::SeaStars, "sea"},
    {"flawlessLevel", AchievementKind::FlawlessLevel, "level"},
    {"endlessDistance", AchievementKind::EndlessDistance, "metres"},
    {"submarinesOwned", AchievementKind::SubmarinesOwned, "count"},
    {"dailyStreak", AchievementKind::DailyStreak, "days"},
};

std::string StoreKey(const Achievement& a) { return "Achievement_" + a.id; }

// Checks one entry strictly and throws at the first problem, with at giving the path inside the
// file, such as /achievements/3/kind.
Achievement ReadOne(const nlohmann::json& o, const std::string& file, const std::string& at) {
    if (!o.is_object()) throw ContentError(file, at, "expected an object");
    Achievement a;
    a.id = JsonText::RequiredText(o, "id", file, at);
    a.title = JsonText::RequiredText(o, "title", file, at);
    a.goal = JsonText::RequiredText(o, "goal", file, at);
    const std::string kind = JsonText::RequiredText(o, "kind", file, at);
    const auto* known = std::find_if(std::begin(kKinds), std::end(kKinds), [&](const KindName& k) { return kind == k.name; });
    if (known == std::end(kKinds)) throw ContentError(file, at + "/kind", "unknown kind " + JsonText::Excerpt(o["kind"]));
    a.kind = known->kind;
    auto figure = o.find(known->figure);
    // The range is checked as long long, before the value is narrowed to int. The minimum of 1
    // also keeps an event's default of -1 from ever meeting a figure read from the file.
    if (figure == o.end() || !figure->is_number_integer() || figure->get<long long>() < 1 ||
        figure->get<long long>() > GlobalValue::kMostProgress) {
        throw ContentError(file, at + "/" + known->figure, "expected a whole number from 1");
    }
    a.figure = figure->get<int>();
    // Catches misspelt keys as well as another kind's figure: "sea" in a levelsWon entry is an
    // error.
    for (const auto& [key, value] : o.items()) {
        if (key != "id" && key != "kind" && key != "title" && key != "goal" && key != known->figure)
            throw ContentError(file, at + "/" + key, "unknown key for kind \"" + kind + "\"");
    }
    return a;
}

int TotalStars() {
    int total = 0;
    for (int level = 1; level <= GlobalValue::finishGameAtLevel; ++level) total += GlobalValue::LevelStar(std::to_string(level));
    return total;
}

// Seas count from 1: sea 2 starts at (2 - 1) * 10 + 1 = 11 and ends at level 20. A sea that would
// run past the last level is never complete.
bool SeaAllStars(int sea) {
    const int first = (sea - 1) * Achievements::kSeaLevels + 1;
    if (first + Achievements::kSeaLevels - 1 > GlobalValue::finishGameAtLevel) return false;
    for (int level = first; level < first + Achievements::kSeaLevels; ++level)
        if (GlobalValue::LevelStar(std::to_string(level)) < 3) return false;
    return true;
}

}  // namespace

std::vector<Achievement> Achievements::Read(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    std::string problem;
    std::optional<std::string> text = FileContents::Read(file, problem);
    if (!text) throw ContentError(name, "", problem);
    const nlohmann::json root = JsonText::Parse(*text, name);
    if (!root.is_object() || !root.contains("achievements") || !root["achievements"].is_array())
        throw ContentError(name, "/achievements", "expected a list of achievements");
    std::vector<Achievement> list;
    for (std::size_t i = 0; i < root["achievements"].size(); ++i) {
        const std::string at = "/achievements/" + std::to_string(i);
        Achievement a = ReadOne(root["achievements"][i], name, at);
        // Ids must be unique because the id forms the store key; two entries sharing one would be
        // earned together.
        if (std::any_of(list.begin(), list.end(), [&](const Achievement& b) { return b.id == a.id; }))
            throw ContentError(name, at + "/id", "the id \"" + a.id + "\" is used twice");
        list.push_back(std::move(a));
    }
    return list;
}

// The flag is set before reading, so a broken file is tried and logged once and the list then
// stays empty, rather than being read again on every call.
const std::vector<Achievement>& Achievements::All() {
    if (loaded_) return list_;
    loaded_ = true;
    try {
        list_ = Read(AssetFolder::Resolve("achievements.json"));
    } catch (const ContentError& e) {
        Log::Error(std::string("achievements are off for this run: ") + e.what());
        list_.clear();
    }
    return list_;
}

// Replaces the vector's contents, so pointers returned earlier by Check or NextToAnnounce must not
// be used afterwards. Waiting announcements belong to the old list and are dropped.
void Achievements::Use(std::vector<Achievement> list) {
    list_ = std::move(list);
    loaded_ = true;
    announce_.clear();
}

bool Achievements::Earned(const Achievement& a) {
    KeyValueStore* store = KeyValueStore::Main();
    return store && store->GetInt(StoreKey(a), 0) == 1;
}

// The first three kinds look at stored progress, so any event can earn them, and that progress
// must be saved before Check is called. The others need their own field filled in the event;
// hitsTaken must be exactly 0, so its default of -1 does not pass as a flawless win.
bool Achievements::Meets(const Achievement& a, const AchievementEvent& event) {
    switch (a.kind) {
        case AchievementKind::LevelsWon: return GlobalValue::LevelPass() >= a.figure;
        case AchievementKind::StarsTotal: return TotalStars() >= a.figure;
        case AchievementKind::SeaStars: return SeaAllStars(a.figure);
        case AchievementKind::FlawlessLevel: return event.levelWon == a.figure && event.hitsTaken == 0;
        case AchievementKind::EndlessDistance: return event.endlessDistance >= a.figure;
        case AchievementKind::SubmarinesOwned: return event.submarinesOwned >= a.figure;
        case AchievementKind::DailyStreak: return event.dailyStreak >= a.figure;
    }
    return false;
}

std::vector<const Achievement*> Achievements::Check(const AchievementEvent& event) {
    std::vector<const Achievement*> earned;
    KeyValueStore* store = KeyValueStore::Main();
    // Without a store nothing could be marked as earned, and the same achievement would be
    // announced again on each check.
    if (!store) return earned;
    for (const Achievement& a : All()) {
        // Skipping the ones already earned is what limits each achievement to a single
        // announcement.
        if (Earned(a) || !Meets(a, event)) continue;
        store->SetInt(StoreKey(a), 1);
        Log::Info("achievement earned: " + a.id);
        announce_.push_back(a.id);
        earned.push_back(&a);
    }
    return earned;
}

// The queue holds ids rather than pointers, so each is looked up in the current list; an id no
// longer found there is discarded and the next one tried.
const Achievement* Achievements::NextToAnnounce() {
    while (!announce_.empty()) {
        const std::string id = announce_.front();
        announce_.erase(announce_.begin());
        for (const Achievement& a : All())
            if (a.id == id) return &a;
    }
    return nullptr;
}

}  // namespace dw
