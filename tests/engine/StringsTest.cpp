/*
 * Checks how texts are looked up in a chosen language, with fallback to English, filled-in
 * placeholders, plural forms, locale matching and digit grouping. The chosen language is state
 * shared by the whole process: Use sets it and the lookups read it. Tests that switch language
 * therefore go back to the fallback and the shipped content, so that later tests do not inherit
 * their choice. The lookup tests write their own small tables, while the number tests load the
 * shipped ones.
 */
#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>

#include "engine/data/ContentError.hpp"
#include "engine/data/Strings.hpp"
#include "support/ContentFolder.hpp"
#include "support/LogFile.hpp"

namespace dw {
namespace {

// A content folder with a small English table and a German one that lacks a key.
struct Tables : ::testing::Test {
    ContentFolder content;
    Tables() {
        std::filesystem::create_directories(content.dir() / "strings");
        content.Write("strings/en.json", R"({"menu.play": "PLAY", "menu.quit": "QUIT", "count.one": "{n} star",
                                            "count.other": "{n} stars", "hud.level": "Level {n} of {of}"})");
        content.Write("strings/de.json", R"({"menu.play": "SPIELEN", "count.one": "{n} Stern",
                                            "count.other": "{n} Sterne", "hud.level": "Level {n} von {of}"})");
    }
    // Runs after a failed test too, and before content is destroyed, so the shared state is moved
    // off the temporary folder while that folder's object still exists.
    ~Tables() override { Strings::Use(Strings::kFallback, DEEPWAKE_CONTENT_DIR); }
};

// A key the language lacks reads in English and is named in the log once; a
// key no table has reads as itself, never as a blank label.
TEST_F(Tables, LookUpFallsBackToEnglishThenToTheKey) {
    test::LogFile log;
    Strings::Use("de", content.dir());
    EXPECT_EQ(Strings::language(), "de");
    EXPECT_EQ(Strings::Get("menu.play"), "SPIELEN");
    EXPECT_EQ(Strings::Get("menu.quit"), "QUIT");
    // Asked twice on purpose: the count below must still be 1.
    EXPECT_EQ(Strings::Get("menu.quit"), "QUIT");
    EXPECT_EQ(Strings::Get("menu.gone"), "menu.gone");
    EXPECT_EQ(log.Count("\"menu.quit\""), 1);
    EXPECT_EQ(log.Count("\"menu.gone\""), 1);
    EXPECT_EQ(Strings::Format("hud.level", {{"n", "3"}, {"of", "50"}}), "Level 3 von 50");
    // Count picks the key by number, "count.one" for 1 and "count.other" for 1200, and fills {n}
    // with the number as the language groups it, hence "1.200".
    EXPECT_EQ(Strings::Count("count", 1), "1 Stern");
    EXPECT_EQ(Strings::Count("count", 1200), "1.200 Sterne");
}

// A broken table of another language leaves the run in English with an error
// naming the file; a broken English table stops the load like broken content.
TEST_F(Tables, BrokenTablesAreNamed) {
    test::LogFile log;
    // This is valid JSON with a value of the wrong type, so the failure comes from the check of
    // the entry, not from parsing.
    content.Write("strings/fr.json", R"({"menu.play": 3})");
    Strings::Use("fr", content.dir());
    EXPECT_EQ(Strings::language(), "en");
    EXPECT_EQ(Strings::Get("menu.play"), "PLAY");
    EXPECT_EQ(log.Count("strings/fr.json: /menu.play: expected a text"), 1);
    Strings::Use("es", content.dir());  // no file at all
    EXPECT_EQ(Strings::language(), "en");
    content.Write("strings/en.json", R"(["PLAY"])");
    // The German table is still good; the error comes from the English one, which is read again as
    // the fallback whichever language is asked for.
    EXPECT_THROW(Strings::Use("de", content.dir()), ContentError);
}

// An empty language means that no shipped one fits the locale.
struct LocaleCase {
    const char* name;
    const char* locale;
    std::optional<std::string> language;
};
void PrintTo(const LocaleCase& c, std::ostream* out) { *out << c.name; }

class LocaleMatch : public ::testing::TestWithParam<LocaleCase> {};

TEST_P(LocaleMatch, NamesTheShippedLanguage) { EXPECT_EQ(Strings::Match(GetParam().locale), GetParam().language); }

// The rows cover both separators, lower case, and suffixes for code set and modifier. A region
// without a table of its own takes its language's table: pt_PT gives pt-BR and fr-CA gives fr.
INSTANTIATE_TEST_SUITE_P(Locales, LocaleMatch,
                         ::testing::Values(LocaleCase{"GermanWithCodeSet", "de_DE.UTF-8", "de"},
                                           LocaleCase{"BrazilianPortuguese", "pt_BR", "pt-BR"},
                                           LocaleCase{"PortugalReadsBrazilian", "pt_PT.UTF-8@euro", "pt-BR"},
                                           LocaleCase{"BrowserCanadianFrench", "fr-CA", "fr"},
                                           LocaleCase{"BrowserLowerCase", "pt-br", "pt-BR"},
                                           LocaleCase{"BareSpanish", "es", "es"},
                                           LocaleCase{"BritishEnglish", "en_GB.UTF-8", "en"},
                                           LocaleCase{"PosixLocale", "C.UTF-8", std::nullopt},
                                           LocaleCase{"Unshipped", "ja_JP.UTF-8", std::nullopt},
                                           LocaleCase{"Empty", "", std::nullopt}),
                         [](const auto& info) { return std::string(info.param.name); });

struct NumberCase {
    const char* language;
    long long n;
    const char* written;
};
void PrintTo(const NumberCase& c, std::ostream* out) { *out << c.language << " " << c.n; }

class NumberFormat : public ::testing::TestWithParam<NumberCase> {};

// Numbers are grouped as each language writes them (Spanish leaves four digits whole).
TEST_P(NumberFormat, GroupsDigitsPerLanguage) {
    // A shipped table that failed to load would leave the run in English, and German 12345 would
    // then read "12,345".
    Strings::Use(GetParam().language, DEEPWAKE_CONTENT_DIR);
    EXPECT_EQ(Strings::Number(GetParam().n), GetParam().written);
    // Reached even after a mismatch, because EXPECT_EQ does not end the test.
    Strings::Use(Strings::kFallback, DEEPWAKE_CONTENT_DIR);
}

// 1234 and 12345 sit on either side of the Spanish rule. French groups with a no-break space,
// written as an escape because it looks like a plain one.
INSTANTIATE_TEST_SUITE_P(Languages, NumberFormat,
                         ::testing::Values(NumberCase{"en", 999, "999"}, NumberCase{"en", 1234567, "1,234,567"},
                                           NumberCase{"en", -4500, "-4,500"}, NumberCase{"de", 12345, "12.345"},
                                           NumberCase{"es", 1234, "1234"}, NumberCase{"es", 12345, "12.345"},
                                           NumberCase{"fr", 12345, "12\u00a0345"}, NumberCase{"pt-BR", 1000, "1.000"}),
                         [](const auto& info) {
                             std::string name = std::string(info.param.language) + "_" + std::to_string(info.param.n);
                             // Test names may not hold a dash, so "pt-BR" with 1000 becomes
                             // ptBR_1000 and -4500 becomes en_4500. A number and its negative in
                             // the same language would therefore clash.
                             std::erase_if(name, [](char c) { return c == '-'; });
                             return name;
                         });

}  // namespace
}  // namespace dw
