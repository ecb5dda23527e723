/*
 * Feeds one input to a parser or store and checks that what was accepted keeps its promises. Run
 * picks the function by target name. In the three text targets a ContentError from the first parse
 * or build is an acceptable answer and ends the input quietly; a broken promise leaves as
 * std::logic_error. The scene target keeps one world for the whole process, so it must discard
 * what it staged, while the store target starts from an emptied folder each time.
 */
#include "tools/fuzz/FuzzInputs.hpp"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <stdexcept>
#include <string>

#include "engine/core/World.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/Project.hpp"
#include "engine/data/SceneDumper.hpp"
#include "engine/data/SceneLoader.hpp"
#include "engine/data/TemplateLibrary.hpp"
#include "engine/input/InputBindings.hpp"
#include "engine/input/InputRecording.hpp"
#include "engine/store/KeyValueStore.hpp"

namespace dw {
namespace {

void Promise(bool kept, const std::string& what) {
    if (!kept) throw std::logic_error(what);
}

// One world with the game's real project and templates for every input: templates load once.
struct Content {
    Project project = Project::Load(DEEPWAKE_CONTENT_DIR);
    World world;
    // Built from references to world and project, so it must stay declared after both: members are
    // initialised in the order of declaration.
    TemplateLibrary templates{world, project};
    Content() { world.project = &project; }

    std::vector<GameObject*> Build(std::string_view text, const std::string& file) {
        return SceneLoader(world, project, templates).Build(SceneData::Parse(text, file));
    }
};

// Whether some object anywhere below (or among) these roots has no path of its own: a sibling of the
// same name, or a "/" in its name. References are dumped as paths of names, which then find another
// object or none, so such a dump need not load back.
template <class List>
bool PathsAmbiguous(const List& siblings) {
    // A fresh set for each group of siblings: two roots named "A" clash, but a "B" under "A" and
    // another under "C" do not.
    std::set<std::string> names;
    for (const Transform* t : siblings) {
        const std::string& name = t->gameObject().name;
        if (name.find('/') != std::string::npos || !names.insert(name).second) return true;
        if (PathsAmbiguous(t->children())) return true;
    }
    return false;
}

}  // namespace

void FuzzInputs::Scene(std::string_view text) {
    // Built on the first call and outside the try, so a failure to load the real content is not
    // mistaken for a bad input.
    static Content content;
    std::vector<GameObject*> roots;
    try {
        roots = content.Build(text, "scenes/fuzz.json");
    } catch (const ContentError&) {
        return;
    }
    std::vector<Transform*> top;
    for (GameObject* root : roots) top.push_back(&root->transform());
    if (PathsAmbiguous(top)) {
        // The world outlives this input, so the early way out has to discard the staged objects as
        // well.
        for (GameObject* root : roots) content.world.DiscardStaged(root);
        return;
    }
    // The dump reads the objects and so must come before they are discarded; the text alone is
    // needed afterwards.
    const std::string dumped = SceneDumper().Dump(roots);
    for (GameObject* root : roots) content.world.DiscardStaged(root);
    try {
        for (GameObject* again : content.Build(dumped, "scenes/dumped.json")) content.world.DiscardStaged(again);
    } catch (const ContentError& e) {
        // The same exception that excused the input above is a finding here, because this text
        // came from the dumper.
        throw std::logic_error(std::string("what loads dumps to a file that does not load: ") + e.what() + "\n" + dumped);
    }
}

void FuzzInputs::Replay(std::string_view text) {
    InputRecording r;
    try {
        r = InputRecording::Parse(text, "fuzz.jsonl");
    } catch (const ContentError&) {
        return;
    }
    for (const InputRecording::Sample& s : r.samples) {
        const InputRecording::Sample at = r.At(s.frame);
        Promise(at.frame == s.frame && at.SameInput(s), "a replay line's input is not in force at its frame");
    }
}

void FuzzInputs::Bindings(std::string_view text) {
    try {
        InputBindings::Parse(text, "input.json");
    } catch (const ContentError&) {
    }
}

void FuzzInputs::Store(std::string_view bytes) {
    namespace fs = std::filesystem;
    // The process id keeps fuzzers running side by side out of each other's folder.
    static const fs::path folder = fs::temp_directory_path() / ("deepwake-fuzz-store-" + std::to_string(::getpid()));
    // A Promise that throws skips the cleanup at the end, so leftovers of an earlier input are
    // cleared here.
    fs::remove_all(folder);
    fs::create_directories(folder);
    // The temporary stream is closed at the end of this statement, so the bytes are written out
    // before the store opens the file.
    std::ofstream(folder / "progress.db", std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    bool persistent = false;
    {
        KeyValueStore store(folder);
        persistent = store.IsPersistent();
        // These reads meet whatever the input left in the file. Their results are ignored, as no
        // particular value can be expected.
        store.GetInt("Coins");
        store.GetFloat("Volume");
        store.GetString("Name");
        store.SetInt("Coins", 1234);
        store.SetString("Name", "fuzz");
        Promise(store.GetInt("Coins") == 1234 && store.GetString("Name") == "fuzz", "a write does not read back");
    }
    {
        // The block above has destroyed the first store by now, so this one has to find the value
        // in the folder.
        KeyValueStore again(folder);
        // A store that reported itself as not persistent is excused from this check.
        Promise(!persistent || again.GetInt("Coins") == 1234, "a committed write is lost when the store opens again");
    }
    fs::remove_all(folder);
}

// These strings must match the ones Run compares with; a new target needs an entry in both.
const std::vector<std::string_view>& FuzzInputs::Targets() {
    static const std::vector<std::string_view> targets = {"scene", "replay", "bindings", "store"};
    return targets;
}

void FuzzInputs::Run(std::string_view target, std::string_view input) {
    if (target == "scene") Scene(input);
    else if (target == "replay") Replay(input);
    else if (target == "bindings") Bindings(input);
    else if (target == "store") Store(input);
    else throw std::invalid_argument("no fuzz target " + std::string(target));
}

}  // namespace dw
