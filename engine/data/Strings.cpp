/*
 * Keeps the one set of texts the run reads, and picks, fills in and formats them for the language
 * in use. Use builds a complete new State and then puts it in place of the old one; the lookups
 * call EnsureLoaded first, which loads English if no language has been chosen yet. Get tries the
 * chosen table, then the English one, then the key itself, and Format and Count build on it.
 * References and pointers from Get and Find lead into the State, so they hold until the next Use.
 */
#include "engine/data/Strings.hpp"

#include <algorithm>
#include <cctype>
#include <set>

#include "engine/core/Log.hpp"
#include "engine/data/ContentError.hpp"
#include "engine/data/StringTable.hpp"
#include "engine/platform/AssetFolder.hpp"

namespace dw {
namespace {

struct State {
    std::string code;
    StringTable chosen, english;
    std::set<std::string, std::less<>> missing;  // named in the log once each, and kept as their own text
};

// Built on the first call, so it does not depend on the order in which static objects of other
// files are set up.
State& state() {
    static State s;
    return s;
}

std::string TableFile(std::string_view code) { return "strings/" + std::string(code) + ".json"; }

std::string Lower(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), [](unsigned char c) { return std::tolower(c); });
    return out;
}

std::string Replace(std::string text, std::string_view name, std::string_view value) {
    const std::string mark = "{" + std::string(name) + "}";
    // The search goes on behind the inserted value, so a value that contains its own mark is not
    // replaced again without end.
    for (std::size_t at = text.find(mark); at != std::string::npos; at = text.find(mark, at + value.size()))
        text.replace(at, mark.size(), value);
    return text;
}

// How many digits a number needs before it is grouped, and with what.
struct Grouping {
    std::string_view separator;
    int fromDigits;
};

Grouping GroupingOf(std::string_view code) {
    if (code == "de" || code == "pt-BR") return {".", 4};
    if (code == "es") return {".", 5};            // 1234, but 12.345
    if (code == "fr") return {"\u00a0", 4};       // a space that never breaks a number over two lines
    return {",", 4};
}

// French and Brazilian Portuguese count 0 as one: for n = 0, Count picks KEY.one there and
// KEY.other in English.
bool CountsAsOne(std::string_view code, long long n) {
    if (code == "fr" || code == "pt-BR") return n == 0 || n == 1;
    return n == 1;
}

}  // namespace

// An empty code means that nothing is loaded. Use sets the code whenever it returns, so this loads
// once; if Use throws, the code stays empty and the next lookup tries again.
void Strings::EnsureLoaded() {
    if (state().code.empty()) Use(kFallback, AssetFolder::root());
}

void Strings::Use(std::string_view code, const std::filesystem::path& contentDir) {
    // Filled on the side, so when a broken English table throws, the texts in use stay as they
    // were.
    State next;
    std::error_code ec;
    // Content without texts (a test's, a tool's) shows the keys; broken texts are broken content.
    if (std::filesystem::exists(contentDir / TableFile(kFallback), ec))
        next.english = StringTable::Load(contentDir, TableFile(kFallback));
    else
        Log::Warning("no " + TableFile(kFallback) + " in " + contentDir.string() + ": the texts show their keys");
    next.code = std::string(kFallback);
    // English is in place before the other table is tried. A failed Load throws before the
    // assignment, so chosen and code still belong together.
    next.chosen = next.english;
    if (code != kFallback && Ships(code)) {
        try {
            next.chosen = StringTable::Load(contentDir, TableFile(code));
            next.code = std::string(code);
        } catch (const ContentError& e) {
            Log::Error(std::string("the texts of ") + std::string(code) + " cannot be read, playing in English: " + e.what());
        }
    }
    // This also empties the set of missing keys, so a key the new language lacks is logged anew.
    state() = std::move(next);
    ++revision_;
}

const std::string& Strings::language() {
    EnsureLoaded();
    return state().code;
}

bool Strings::Ships(std::string_view code) {
    return std::find(kLanguages.begin(), kLanguages.end(), code) != kLanguages.end();
}

std::string_view Strings::NativeName(std::string_view code) {
    // Must keep the order of kLanguages, since the loop below uses one index for both.
    static constexpr std::array<std::string_view, kLanguages.size()> kNames = {"English", "Deutsch", "Español",
                                                                               "Français", "Português (Brasil)"};
    for (std::size_t i = 0; i < kLanguages.size(); ++i)
        if (kLanguages[i] == code) return kNames[i];
    return code;
}

std::optional<std::string> Strings::Match(std::string_view locale) {
    // "pt_BR.UTF-8@euro": the language and the region, before the code set and the variant.
    std::string name = Lower(locale.substr(0, locale.find_first_of(".@")));
    std::replace(name.begin(), name.end(), '_', '-');
    // Only the language part decides: "pt_PT.UTF-8" becomes "pt-pt", then "pt", which matches
    // "pt-BR" cut down to "pt".
    const std::string language = name.substr(0, name.find('-'));
    for (std::string_view shipped : kLanguages) {
        // Every Portuguese speaker reads the Brazilian texts better than English ones.
        if (Lower(shipped.substr(0, shipped.find('-'))) == language) return std::string(shipped);
    }
    return std::nullopt;
}

const std::string& Strings::Get(std::string_view key) {
    EnsureLoaded();
    State& s = state();
    if (const std::string* text = s.chosen.Find(key)) return *text;
    const std::string* english = s.english.Find(key);
    auto seen = s.missing.find(key);
    // Only the first request for a key writes to the log, so a label that asks every frame does
    // not flood it.
    if (seen == s.missing.end()) {
        seen = s.missing.emplace(key).first;
        if (english)
            Log::Warning("no " + s.code + " text for \"" + std::string(key) + "\", reading it in English");
        else
            Log::Error("no text for \"" + std::string(key) + "\" in " + TableFile(kFallback) + ", showing the key");
    }
    // When no table has the key, the answer is the copy in the set and not the caller's view,
    // which may be gone before the reference is used.
    return english ? *english : *seen;
}

const std::string* Strings::Find(std::string_view key) {
    EnsureLoaded();
    const std::string* text = state().chosen.Find(key);
    return text ? text : state().english.Find(key);
}

std::string Strings::Format(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> args) {
    std::string text = Get(key);
    for (const auto& [name, value] : args) text = Replace(std::move(text), name, value);
    return text;
}

std::string Strings::Count(std::string_view key, long long n) {
    const std::string variant = std::string(key) + (CountsAsOne(language(), n) ? ".one" : ".other");
    return Format(variant, {{"n", Number(n)}});
}

// Groups the digits without the sign and puts the minus in front at the end, so it does not count
// toward fromDigits.
std::string Strings::Number(long long n) {
    const Grouping grouping = GroupingOf(language());
    std::string digits = std::to_string(n < 0 ? -n : n);
    if (static_cast<int>(digits.size()) >= grouping.fromDigits) {
        // Goes from the right, so the places still to come do not shift: 1234567 becomes 1234,567
        // at 4 and then 1,234,567 at 1.
        for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3)
            digits.insert(static_cast<std::size_t>(at), grouping.separator);
    }
    if (n < 0) digits.insert(digits.begin(), '-');
    return digits;
}

}  // namespace dw
