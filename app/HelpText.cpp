/*
 * Builds the text that --help prints below the flags, as one string. Footer joins the fixed
 * controls text, the scene lists that Scenes reads from the content folder, and the path from
 * DefaultDataFolder. A project that fails to load becomes a line of text instead of an exception,
 * so the rest of the help still prints.
 */
#include "app/HelpText.hpp"

#include <algorithm>
#include <cstdlib>
#include <exception>
#include <vector>

#include "engine/data/Project.hpp"

namespace dw {
namespace {

constexpr std::size_t kWidth = 80;

// Printed as typed, line breaks included: Wrapped never sees this text, so its lines have to be
// kept within kWidth by hand.
const char* const kControls = R"(Controls (keys can be changed in the game's settings):
  Move         arrow keys or WASD; a pad's left stick or d-pad; the
               on-screen joystick after a touch or a mouse drag
  Shoot        Space or J; the pad's South or West button; SHOOT on screen
  Dash         Left Shift or K; the pad's East button or right shoulder;
               DASH on screen
  Touch        the stick under one thumb, the buttons under the other
               (Settings, TOUCH: left-handed, stick size and opacity)
  Pause        Escape or P; the pad's Start (losing focus pauses too)
  Full screen  F11 or Alt+Enter
  Developer    F12 saves a screenshot, F3 shows the colliders
)";

// Names joined with ", " into lines that start with indent and fit the width.
std::string Wrapped(const std::vector<std::string>& names, const std::string& indent) {
    std::string out, line = indent;
    for (std::size_t i = 0; i < names.size(); ++i) {
        std::string item = "\"" + names[i] + "\"" + (i + 1 < names.size() ? "," : "");
        // The 1 is the space before the item, and the item already carries its comma: a line of 70
        // takes an item of 9 (70 + 1 + 9 = 80) but sends one of 10 to the next line. The first
        // test lets a name too long for any line stand alone, without an empty line before it.
        if (line.size() > indent.size() && line.size() + 1 + item.size() > kWidth) {
            out += line + "\n";
            line = indent;
        }
        line += (line.size() > indent.size() ? " " : "") + item;
    }
    return out + line + "\n";
}

std::string Scenes(const std::filesystem::path& contentDir) {
    std::vector<std::string> build, others;
    try {
        build = Project::Load(contentDir).scenes;
    } catch (const std::exception&) {
        return "Scenes: none found (the content folder " + contentDir.string() + " is broken or missing)\n";
    }
    std::error_code ec;
    // With ec, a scenes folder that cannot be opened gives an empty loop rather than an exception,
    // and the project's own scenes are still listed.
    for (const auto& entry : std::filesystem::directory_iterator(contentDir / "scenes", ec)) {
        std::string name = entry.path().stem().string();
        if (entry.path().extension() == ".json" && std::find(build.begin(), build.end(), name) == build.end()) {
            others.push_back(name);
        }
    }
    // Directory order is unspecified, so these are sorted; build keeps the project's order because
    // its first scene is where the game starts.
    std::sort(others.begin(), others.end());
    std::string out = "Scenes (for --scene; the game starts in the first):\n" + Wrapped(build, "  ");
    if (!others.empty()) out += "For development, outside the game's own order:\n" + Wrapped(others, "  ");
    return out;
}

}  // namespace

std::filesystem::path HelpText::DefaultDataFolder() {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    const char* home = std::getenv("HOME");
    // An empty XDG_DATA_HOME counts as unset. With HOME=/home/me the result is then
    // /home/me/.local/share/deepwake-studio/deepwake; with neither variable set it is relative to
    // the working directory.
    std::filesystem::path base = xdg && *xdg ? std::filesystem::path(xdg)
                                 : home      ? std::filesystem::path(home) / ".local" / "share"
                                             : std::filesystem::path("userdata");
    return base / "deepwake-studio" / "deepwake";
}

std::string HelpText::Footer(const std::filesystem::path& contentDir) {
    std::string out = std::string("\n") + kControls + "\n" + Scenes(contentDir) + "\n";
    out += "Files, in the data folder (or the folder given with --data-dir):\n  " + DefaultDataFolder().string() + "/\n";
    out += R"(  progress.db            saved progress and settings (SQLite)
  input.json             key and pad bindings, once changed
  gamecontrollerdb.txt   extra gamepad mappings, read when present
  ghosts/level_N.json    each level's best run, raced as a ghost
  deepwake.log           this run's log; the two runs before it are kept
                         as deepwake.1.log and deepwake.2.log
  deepwake-*.png         screenshots saved with F12
  crash-*.txt            what the game was doing when it stopped unexpectedly
  progress.db.pending    progress that could not be saved yet (the save file
                         was locked); taken in at the next start

Exit codes: 0 the run ended; 1 a file it was to write (--record, --trace,
--screenshot) could not be written; 2 a bad command line; 3 broken content
or a broken replay file.
)";
    return out;
}

}  // namespace dw
