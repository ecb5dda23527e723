#include <gtest/gtest.h>

#include <fstream>
#include <ostream>
#include <sstream>
#include <string>

#include "support/RunDeepwake.hpp"
#include "support/TempFolder.hpp"

namespace dw {
namespace {

struct FlagCase {
    const char* name;
    const char* code;      // as given to --language
    int exitCode;
    const char* language;  // what the run's log says it plays in; "" when refused
};
void PrintTo(const FlagCase& c, std::ostream* out) { *out << c.name; }

class LanguageFlag : public ::testing::TestWithParam<FlagCase> {};

// --language takes the game's own codes and what a browser or a system sends
// for them (the web page passes the browser's language on), and refuses a
// language the game does not speak.
TEST_P(LanguageFlag, PlaysTheRunInTheLanguageItNames) {
    const FlagCase& c = GetParam();
    test::TempFolder data;
    const test::RunOutput run = test::Deepwake(std::string("--headless --frames 1 --language ") + c.code +
                                               " --data-dir " + data.Path().string());
    EXPECT_EQ(run.exitCode, c.exitCode);
    if (*c.language == '\0') return;
    std::ifstream log(data / "deepwake.log");
    std::stringstream text;
    text << log.rdbuf();
    EXPECT_NE(text.str().find(std::string("texts in ") + c.language + " for this run"), std::string::npos) << text.str();
}

INSTANTIATE_TEST_SUITE_P(Codes, LanguageFlag,
                         ::testing::Values(FlagCase{"Shipped", "fr", 0, "fr"},
                                           FlagCase{"BrowserGerman", "de-DE", 0, "de"},
                                           FlagCase{"BrowserBrazilian", "pt-BR", 0, "pt-BR"},
                                           FlagCase{"SystemSpanish", "es_MX.UTF-8", 0, "es"},
                                           FlagCase{"Unspoken", "ja-JP", 2, ""}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
