/*
 * Turns the options into a list of jobs, one per level, seed and skill, and plays each in a child
 * process that sends its outcome back as a line of text on a pipe. PlayAll puts the outcomes in
 * the order of the jobs, whichever child ends first, so main can match the two lists by index.
 * main then sums them per level and per sea, prints both tables and passes the level tallies to
 * CurveFlags. Line and Parse are the two ends of the pipe and must agree on the fields and their
 * order.
 */
#include <CLI/CLI.hpp>

#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/app/App.hpp"
#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "session/CampaignLevels.hpp"
#include "session/GlobalValue.hpp"
#include "tools/bot/Bot.hpp"
#include "tools/common/CommandLine.hpp"
#include "tools/curve/CurveFlags.hpp"
#include "tools/curve/PlayMeter.hpp"

namespace {

constexpr int kLevelsPerSea = 10;

// The seed drives the game's draws and, for a human-like play, the bot's slips as well.
struct Job {
    int level = 0;
    std::uint64_t seed = 0;
    bool human = false;
};

// One play as the meter saw it.
struct Outcome {
    // Stays false unless a complete report was parsed; the sums leave such an outcome out.
    bool ran = false;
    bool won = false;
    int stars = 0;
    int hits = 0;
    bool lostToEdge = false;
    bool boss = false;
    double playSeconds = 0, coverSeconds = 0, thingSeconds = 0, longestQuiet = 0;
    int coins = 0, items = 0;
    std::vector<float> missedStars;  // x of the big stars left behind
};

// Runs in the child process. It sets the static levelPlaying before it builds the app, and copies
// the meter's figures into an Outcome because the meter goes away with the app.
Outcome Play(const Job& job, const std::filesystem::path& content, const std::filesystem::path& data) {
    dw::AppOptions options;
    options.headless = true;
    options.contentDir = content;
    options.dataDir = data;
    options.scene = "Playing Campaign";
    options.seed = job.seed;
    dw::GlobalValue::levelPlaying = job.level;
    dw::App app(options);
    // The human-like bot's own slips differ from seed to seed, as the game's draws do, and as with --bot --human.
    const dw::BotSkill skill = job.human ? dw::BotSkill::Human(job.seed) : dw::BotSkill{};
    app.world().AddSystem<dw::Bot>(app.world(), app.input(), skill);
    auto& meter = app.world().AddSystem<dw::PlayMeter>(app.world());
    app.Run();
    Outcome o;
    o.ran = true;
    o.won = app.world().report.outcome == "victory";
    o.stars = app.world().report.stars;
    o.hits = meter.hits;
    // A won play is not a lost one, whatever the meter saw as it ended.
    o.lostToEdge = !o.won && meter.lostToEdge;
    o.boss = meter.boss;
    o.playSeconds = meter.playSeconds;
    o.coverSeconds = meter.coverSeconds;
    o.thingSeconds = meter.thingSeconds;
    o.longestQuiet = meter.longestQuiet;
    o.coins = meter.coins;
    o.items = meter.items;
    o.missedStars = meter.missedStars;
    return o;
}

// Eleven fields in a fixed order, then one x for each missed star, so the tail may have any
// length. Flags are written as 0 or 1. A field added here needs its place in Parse, along with the
// count of 11 there.
std::string Line(const Outcome& o) {
    char text[256];
    std::snprintf(text, sizeof text, "%d %d %d %d %d %.3f %.3f %.3f %.3f %d %d", o.won, o.stars, o.hits, o.lostToEdge,
                  o.boss, o.playSeconds, o.coverSeconds, o.thingSeconds, o.longestQuiet, o.coins, o.items);
    std::string line = text;
    for (float x : o.missedStars) line += " " + std::to_string(x);
    return line + "\n";
}

Outcome Parse(const std::string& line) {
    Outcome o;
    int won = 0, edge = 0, boss = 0;
    // All eleven fields must be read for the play to count. A report that starts with "error"
    // matches none of them, so ran stays false and the text can be shown as the reason; an empty
    // report from a child that crashed fails the same way.
    o.ran = std::sscanf(line.c_str(), "%d %d %d %d %d %lf %lf %lf %lf %d %d", &won, &o.stars, &o.hits, &edge, &boss,
                        &o.playSeconds, &o.coverSeconds, &o.thingSeconds, &o.longestQuiet, &o.coins, &o.items) == 11;
    o.won = won, o.lostToEdge = edge, o.boss = boss;
    // The big stars left behind follow, one x each.
    std::istringstream rest(line);
    std::string field;
    // Steps over the eleven fields already read, so that the loop below starts at the first star.
    for (int i = 0; i < 11; ++i) rest >> field;
    for (float x; rest >> x;) o.missedStars.push_back(x);
    return o;
}

// Each play runs in a process of its own (the game keeps its instances in
// statics), `parallel` at a time; a play that fails is reported and left out.
std::vector<Outcome> PlayAll(const std::vector<Job>& jobs, int parallel, const std::filesystem::path& content) {
    // Sized up front so that each outcome can be stored at its job's index, since children end in
    // any order.
    std::vector<Outcome> results(jobs.size());
    std::map<pid_t, std::pair<std::size_t, int>> running;  // child -> its job, the pipe it reports on
    std::size_t next = 0;
    while (next < jobs.size() || !running.empty()) {
        // Tops the children up to the limit before waiting for one, so a finished play is replaced
        // on the next turn of the outer loop.
        while (static_cast<int>(running.size()) < parallel && next < jobs.size()) {
            int fds[2];
            if (pipe(fds) != 0) throw std::runtime_error("cannot make a pipe");
            // The child gets a copy of the stdout buffer. Emptying it first keeps text the parent
            // has yet to print out of that copy.
            std::fflush(stdout);
            pid_t pid = fork();
            if (pid < 0) throw std::runtime_error("cannot start a play");
            if (pid == 0) {
                // The child only writes, so it gives up its copy of the read end.
                close(fds[0]);
                // The run's own RESULT line and log are not the table's; an error comes back on the pipe.
                int quiet = open("/dev/null", O_WRONLY);
                dup2(quiet, STDOUT_FILENO);
                dup2(quiet, STDERR_FILENO);
                // The process id in the name keeps plays that run side by side out of each other's
                // data.
                const std::filesystem::path data =
                    std::filesystem::temp_directory_path() / ("deepwake-curve-" + std::to_string(getpid()));
                int code = 0;
                std::string line;
                try {
                    // The child has its own copy of next, still at this job; the parent moves its
                    // own on after the fork.
                    line = Line(Play(jobs[next], content, data));
                } catch (const std::exception& e) {
                    line = std::string("error ") + e.what();
                    code = 1;
                }
                // With an error code remove_all reports a failure instead of throwing, so a failed
                // clean-up doesn't cost the play its report.
                std::error_code ignored;
                std::filesystem::remove_all(data, ignored);
                // The parent reads only after the child has ended, so the report has to fit into
                // the pipe's buffer; a longer one would block here. Keep that in mind before
                // adding much to Line.
                if (write(fds[1], line.data(), line.size()) != static_cast<ssize_t>(line.size())) code = 1;
                // Leaves at once, without running the exit handlers and static destructors copied
                // from the parent, and without returning into the parent's loop.
                _exit(code);
            }
            // While the parent holds a write end open, read would not come to the end of the data
            // and the loop below would hang. Closing it before the next fork also keeps later
            // children from inheriting it.
            close(fds[1]);
            running[pid] = {next++, fds[0]};
        }
        int status = 0;
        // Takes whichever child ends first; its process id leads back to the job and the pipe.
        pid_t done = waitpid(-1, &status, 0);
        auto it = running.find(done);
        if (it == running.end()) continue;
        std::string line;
        char buffer[256];
        // The child has gone and its write end is closed, so read hands over what is left in the
        // pipe and then returns 0.
        for (ssize_t n; (n = read(it->second.second, buffer, sizeof buffer)) > 0;) line.append(buffer, static_cast<std::size_t>(n));
        close(it->second.second);
        const Job& job = jobs[it->second.first];
        results[it->second.first] = Parse(line);
        // The play is reported but its empty outcome stays in the results, which keeps them in
        // step with the jobs.
        if (!results[it->second.first].ran) {
            std::fprintf(stderr, "curve: level %d seed %llu did not play: %s\n", job.level,
                         static_cast<unsigned long long>(job.seed), line.empty() ? "it stopped" : line.c_str());
        }
        running.erase(it);
    }
    return results;
}

// What several plays of one level (or one sea) by one skill came to.
struct Tally {
    // For the plays added, wins, lostToHits and lostToEdge add up to plays. Hits are summed over
    // all of these, but stars and threeStars over the wins alone.
    int plays = 0, wins = 0, threeStars = 0, stars = 0, hits = 0, lostToHits = 0, lostToEdge = 0;
    std::map<int, int> missed;  // plays that left the big star at this whole x behind
    void Add(const Outcome& o) {
        if (!o.ran) return;
        ++plays;
        // Rounded so that the same star has one key across plays: 41.7 and 42.2 both count under
        // 42.
        for (float x : o.missedStars) ++missed[static_cast<int>(std::lround(x))];
        wins += o.won;
        hits += o.hits;
        if (o.won) {
            stars += o.stars;
            threeStars += o.stars >= 3;
        } else {
            (o.lostToEdge ? lostToEdge : lostToHits) += 1;
        }
    }
    // The three helpers return 0 when there is nothing to divide by, so an empty tally prints as
    // zeros.
    double Share(int n) const { return plays ? 100.0 * n / plays : 0; }
    double PerPlay(int n) const { return plays ? static_cast<double>(n) / plays : 0; }
    double PerWin(int n) const { return wins ? static_cast<double>(n) / wins : 0; }
};

// How full a level is, from its sharp plays (they all scroll alike).
struct Fullness {
    // Sums over the plays, to be divided when a row is printed. Two fields are not sums:
    // longestQuiet keeps the longest stretch of any play added, and boss is set if one of them met
    // a boss.
    int plays = 0;
    bool boss = false;
    double playSeconds = 0, coverSeconds = 0, thingSeconds = 0, longestQuiet = 0, coinsPerMinute = 0, items = 0;
    void Add(const Outcome& o) {
        // Leaves out a play in which no time passed, which would make the rate below divide by
        // zero.
        if (!o.ran || o.playSeconds <= 0) return;
        ++plays;
        boss = boss || o.boss;
        playSeconds += o.playSeconds;
        coverSeconds += o.coverSeconds;
        thingSeconds += o.thingSeconds;
        longestQuiet = std::max(longestQuiet, o.longestQuiet);
        // A rate for each play, averaged over the plays later: 30 coins in a play of 90 s add 20.
        coinsPerMinute += o.coins * 60 / o.playSeconds;
        items += o.items;
    }
};

void PrintHeader() {
    std::printf("%-5s %3s %4s %6s %5s %6s %7s %9s %5s | %-23s | %s\n", "", "", "", "", "", "", "", "", "", "sharp bot",
                "human-like bot");
    std::printf("%-5s %3s %4s %6s %5s %6s %7s %9s %5s | %5s %5s %5s %5s | %5s %5s %5s %5s %9s\n", "level", "sea", "boss",
                "play_s", "cover", "things", "quiet_s", "coins/min", "items", "won", "hits", "stars", "3star", "won",
                "hits", "stars", "3star", "lost hp/edge");
}

void PrintRow(const std::string& label, int sea, const Fullness& f, const Tally& sharp, const Tally& human) {
    // Tells a level whose plays all failed apart from one that was played and lost each time,
    // which would also show 0%.
    if (sharp.plays == 0 && human.plays == 0) {
        std::printf("%-5s %3d  no play finished (see above)\n", label.c_str(), sea);
        return;
    }
    // At least 1, as the human-like plays may have run while no sharp one did; the fullness
    // columns then show zeros.
    const double n = std::max(1, f.plays);
    const double seconds = std::max(1e-9, f.playSeconds);
    // Cover and things are means over time: 45 cover seconds in 90 s of play print as 50%. The
    // 3star column is a share of all plays and the stars column a mean per win, so a level won
    // once in five with three stars shows 3.00 and 20%.
    std::printf("%-5s %3d %4s %6.1f %4.0f%% %6.1f %7.1f %9.1f %5.1f | %4.0f%% %5.2f %5.2f %4.0f%% | %4.0f%% %5.2f %5.2f %4.0f%% %5d/%d\n",
                label.c_str(), sea, f.boss ? "boss" : "-", f.playSeconds / n, 100 * f.coverSeconds / seconds,
                f.thingSeconds / seconds, f.longestQuiet, f.coinsPerMinute / n,
                f.items / n, sharp.Share(sharp.wins), sharp.PerPlay(sharp.hits), sharp.PerWin(sharp.stars),
                sharp.Share(sharp.threeStars), human.Share(human.wins), human.PerPlay(human.hits),
                human.PerWin(human.stars), human.Share(human.threeStars), human.lostToHits, human.lostToEdge);
}

void PrintFlags(const std::vector<std::string>& flags) {
    std::printf("\n");
    if (flags.empty()) {
        std::printf("on the curve: no level or sea is off it\n");
        return;
    }
    // The figures in this text are typed in, not taken from CurveFlags, so a change to the targets
    // or limits there must be made here too.
    std::printf("off the curve (human-like targets by sea: 95%% or more, 90, 80, 70, 60; no level 20 points below its\n"
                "neighbours, no boss 30 below its sea nor above it; the sharp bot wins every level and takes three stars on one seed):\n");
    for (const std::string& flag : flags) std::printf("  %s\n", flag.c_str());
}

// "1-10,20,30-32" as numbers from least to most; throws naming the option when it is anything else.
std::vector<int> NumbersOf(const std::string& option, const std::string& text, int least, int most) {
    // Built before the parsing starts, since several places below throw it with the same text.
    const std::runtime_error wrong(option + ": expected numbers from " + std::to_string(least) + " to " +
                                   std::to_string(most) + " as 1-10,20, got " + text);
    std::vector<int> out;
    std::size_t at = 0;
    // Less than or equal, so that an empty text or one that ends in a comma still yields an empty
    // part, which stoi then refuses.
    while (at <= text.size()) {
        std::size_t comma = text.find(',', at);
        std::string part = text.substr(at, comma == std::string::npos ? std::string::npos : comma - at);
        std::size_t dash = part.find('-');
        int from = 0, to = 0;
        try {
            std::size_t used = 0;
            from = std::stoi(part.substr(0, dash), &used);
            // stoi stops at the first character it can't use, so "5x" gives 5 with one character
            // used; the lengths must match for the part to pass.
            if (used != part.substr(0, dash).size()) throw wrong;
            // A single number is a range of one: "20" runs from 20 to 20.
            to = from;
            if (dash != std::string::npos) {
                to = std::stoi(part.substr(dash + 1), &used);
                if (used != part.size() - dash - 1) throw wrong;
            }
        } catch (const std::logic_error&) {
            throw wrong;
        }
        if (from < least || to > most || from > to) throw wrong;
        // Numbers named twice are kept twice: "1-3,2" gives 1, 2, 3, 2.
        for (int n = from; n <= to; ++n) out.push_back(n);
        if (comma == std::string::npos) break;
        at = comma + 1;
    }
    return out;
}

}  // namespace

// deepwake-curve: plays campaign levels with the sharp bot and with its
// human-like setting over several seeds and prints, per level and per sea,
// how often each wins, the hits it takes and the stars it gets, and how full
// the level is (share of play with a hazard or rock in view, the longest
// stretch with none, coins per minute, items), then the levels and seas off
// the curve.
int main(int argc, char** argv) {
    CLI::App cli{"The campaign's difficulty curve, as the bot plays it sharp and as a person might"};
    std::string levelsText, seedsText = "1-5";
    std::filesystem::path content = DEEPWAKE_CONTENT_DIR;
    // hardware_concurrency may return 0 when it can't tell, hence the lower limit of 1.
    int parallel = static_cast<int>(std::clamp(std::thread::hardware_concurrency(), 1u, 6u));
    cli.add_option("--levels", levelsText, "Levels to play, as 1-10,20 (default: all)");
    cli.add_option("--seeds", seedsText, "Seeds to play each level with, as 1-5")->capture_default_str();
    cli.add_option("--jobs", parallel, "Plays at once")->check(CLI::PositiveNumber)->capture_default_str();
    cli.add_option("--content", content, "The content folder to play")->check(CLI::ExistingDirectory);
    if (std::optional<int> exit = tools::ParseOrExit(cli, argc, argv)) return *exit;
    try {
        dw::Log::SetQuiet(true);
        const int count = dw::CampaignLevels::Count(content);
        std::vector<int> levels = levelsText.empty() ? std::vector<int>{} : NumbersOf("--levels", levelsText, 1, count);
        // No --levels option means the whole campaign.
        if (levels.empty()) {
            for (int l = 1; l <= count; ++l) levels.push_back(l);
        }
        const std::vector<int> seeds = NumbersOf("--seeds", seedsText, 0, 1 << 30);
        std::vector<Job> jobs;
        for (int level : levels) {
            for (int seed : seeds) {
                // Both skills get the same level and seed, which lets their columns be compared.
                // Three levels with five seeds make 30 jobs.
                for (bool human : {false, true}) jobs.push_back({level, static_cast<std::uint64_t>(seed), human});
            }
        }
        std::vector<Outcome> results = PlayAll(jobs, parallel, content);
        // Made only to print its settings above the table; the plays build their own from their
        // seed.
        const dw::BotSkill person = dw::BotSkill::Human(0);
        std::printf("seeds %s; the human-like bot acts %.0f ms after it looks, looks %.1f-%.1f units ahead, steers up to\n"
                    "%.2f units off its mark, follows hazards %.1f s and rockets %.1f s ahead (their speed %.0f%% off),\n"
                    "aims up to %.1f units off and %s the boss's beam script\n\n",
                    seedsText.c_str(), 1000.0 * person.reactionFrames / 60, person.lookAhead - person.lookAheadSpread,
                    person.lookAhead + person.lookAheadSpread, person.steeringError, person.hazardHorizon,
                    person.bossHorizon, 100 * person.rocketSpeedError, person.aimError,
                    person.readsBossScript ? "reads" : "does not read");
        PrintHeader();
        // Groups the job indices by level in ascending order, whatever the order of --levels.
        // CurveFlags needs the tallies in that order to find neighbours. A level named twice is
        // pooled into one row.
        std::map<int, std::vector<std::size_t>> byLevel;
        for (std::size_t i = 0; i < jobs.size(); ++i) byLevel[jobs[i].level].push_back(i);
        std::map<int, std::tuple<Fullness, Tally, Tally>> bySea;
        std::vector<dw::LevelTally> tallies;
        for (const auto& [level, indices] : byLevel) {
            Fullness fullness;
            Tally sharp, human;
            for (std::size_t i : indices) (jobs[i].human ? human : sharp).Add(results[i]);
            // Only the sharp plays describe how full the level is; a human-like play may end early
            // and would cut the picture short.
            for (std::size_t i : indices) {
                if (!jobs[i].human) fullness.Add(results[i]);
            }
            // Counts from 1: level 10 is in sea 1 and level 11 in sea 2.
            const int sea = (level - 1) / kLevelsPerSea + 1;
            PrintRow(std::to_string(level), sea, fullness, sharp, human);
            // Filled by position, so the values must follow the order of LevelTally's fields. The
            // last two keep their defaults until the loop below sets them.
            dw::LevelTally tally{level, sea, fullness.boss, sharp.plays, sharp.wins, sharp.threeStars, human.plays, human.wins};
            for (const auto& [x, plays] : sharp.missed) {
                // The map runs from the lowest x up and only a higher count replaces the pick, so
                // on a tie the star with the lowest x stays.
                if (plays > tally.mostMissedPlays) tally.mostMissedX = x, tally.mostMissedPlays = plays;
            }
            tallies.push_back(tally);
            // References into the map, so each level of the sea adds to the same sums. The
            // outcomes themselves are added again, not the level's results, which weights a sea's
            // row by plays.
            auto& [seaFullness, seaSharp, seaHuman] = bySea[sea];
            for (std::size_t i : indices) {
                (jobs[i].human ? seaHuman : seaSharp).Add(results[i]);
                if (!jobs[i].human) seaFullness.Add(results[i]);
            }
        }
        std::printf("\n");
        PrintHeader();
        // Inside this loop tallies means the sea's sums; the flags below use the vector of levels
        // again.
        for (const auto& [sea, tallies] : bySea) {
            const auto& [fullness, sharp, human] = tallies;
            PrintRow("sea", sea, fullness, sharp, human);
        }
        // Flags are only printed: a campaign off its curve still ends with 0.
        PrintFlags(dw::CurveFlags{}.Of(tallies));
    } catch (const std::runtime_error& e) {
        std::fprintf(stderr, "curve: %s\n", e.what());
        // Also the way out for a malformed number list and for a pipe or process that can't be
        // made. This handler must stand before the general one, which would otherwise catch these
        // too.
        return 2;
    } catch (const std::exception& e) {
        std::fprintf(stderr, "curve: %s\n", e.what());
        return 1;
    }
    return 0;
}
