/*
 * Feeds a table of addresses to the link checker and compares its verdict with the expected one.
 * Refusal gives an empty text for an address it accepts and a reason otherwise, so emptiness is
 * the verdict. Refused rows also go through Open, which has to report failure; accepted rows stop
 * at Refusal, so a test run starts no browser or store.
 */
#include <gtest/gtest.h>

#include "engine/platform/ExternalLink.hpp"

namespace dw {
namespace {

struct LinkCase {
    const char* name;
    const char* url;
    bool opens;
};

// GoogleTest finds this overload through the argument's namespace and prints the row's name
// instead of its raw bytes when a case fails.
void PrintTo(const LinkCase& c, std::ostream* os) { *os << c.name; }

class ExternalLinkTest : public ::testing::TestWithParam<LinkCase> {};

TEST_P(ExternalLinkTest, OnlyWebAddressesWithAHostAndStorePagesPass) {
    const LinkCase& c = GetParam();
    // The reason is streamed too, so a row refused by mistake shows why in the failure message.
    EXPECT_EQ(ExternalLink::Refusal(c.url).empty(), c.opens) << ExternalLink::Refusal(c.url);
    // Refused addresses never reach the system; accepted ones are not opened here.
    if (!c.opens) {
        EXPECT_FALSE(ExternalLink::Open(c.url));
    }
}

INSTANTIATE_TEST_SUITE_P(
    Addresses, ExternalLinkTest,
    ::testing::Values(LinkCase{"Https", "https://example.org/games/deepwake?ref=menu#top", true},
                      LinkCase{"HttpWithPort", "http://localhost:8080/", true},
                      LinkCase{"UpperCaseScheme", "HTTPS://EXAMPLE.ORG", true},
                      LinkCase{"File", "file:///etc/passwd", false},
                      LinkCase{"JavaScript", "javascript:alert(1)", false},
                      LinkCase{"Empty", "", false},
                      LinkCase{"NoScheme", "example.org", false},
                      LinkCase{"NoHost", "https://", false},
                      LinkCase{"OnlyAPath", "https:///path", false},
                      LinkCase{"Spaces", "https://example.org/a b", false},
                      LinkCase{"ShellCharacters", "https://example.org/;rm -rf ~", false},
                      LinkCase{"NewLine", "https://example.org/\nfile:///", false},
                      LinkCase{"UserBeforeHost", "https://trusted.org@other.net/", false},
                      LinkCase{"BadPort", "https://example.org:http/", false},
                      LinkCase{"OtherScheme", "ftp://example.org/", false},
                      LinkCase{"SchemeOnlyPrefix", "httpsx://example.org", false},
                      LinkCase{"StorePage", "appstream://org.deepwake.Deepwake", true},
                      LinkCase{"StorePageWithoutApp", "appstream://", false},
                      LinkCase{"StorePageWithAQuery", "appstream://org.deepwake.Deepwake?x=1", false},
                      LinkCase{"OtherStoreScheme", "market://details?id=org.deepwake", false}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace dw
