#pragma once
#include <array>
#include <filesystem>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace dw {

// The run's language: every text the player reads, by key, from the string
// tables in content/strings/ (one documented single instance). A key the
// language lacks reads in English, with one log line; a key nobody has reads
// as itself, so a label is never blank. Until a language is chosen, English.
class Strings {
public:
    static constexpr std::array<std::string_view, 5> kLanguages = {"en", "de", "es", "fr", "pt-BR"};
    static constexpr std::string_view kFallback = "en";

    // Reads English and the language's table from the content folder. A broken
    // English table throws ContentError (a missing one is logged, and the keys
    // show); a broken or missing other one is logged and the run reads English.
    static void Use(std::string_view code, const std::filesystem::path& contentDir);
    static const std::string& language();
    static bool Ships(std::string_view code);
    // A shipped language's name in itself ("Deutsch"), as a player looks for it in a list.
    static std::string_view NativeName(std::string_view code);
    // The shipped language a locale or browser language names ("de_DE.UTF-8",
    // "pt-br", "fr-CA"), or nothing for one the game does not speak ("C", "ja_JP").
    static std::optional<std::string> Match(std::string_view locale);

    static const std::string& Get(std::string_view key);
    // The key's text, in English when the language lacks it, or nullptr without a word in the log.
    static const std::string* Find(std::string_view key);
    // The key's text with each {name} replaced by its value.
    static std::string Format(std::string_view key, std::initializer_list<std::pair<std::string_view, std::string>> args);
    // "KEY.one" or "KEY.other" as the language counts n, with {n} the number written out.
    static std::string Count(std::string_view key, long long n);
    // n with the language's digit grouping ("12,345", "12.345", "12 345").
    static std::string Number(long long n);
    // Grows whenever the language changes, so labels know to read their key again.
    static unsigned revision() { return revision_; }

private:
    static void EnsureLoaded();
    static inline unsigned revision_ = 0;
};

}  // namespace dw
