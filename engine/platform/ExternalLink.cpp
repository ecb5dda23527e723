/*
 * Checks an address and, when it passes, hands it to SDL for the system to open. Open runs Refusal
 * first, so a link is judged by the same rules whether a caller asks beforehand or just opens it.
 * Refusal returns the first reason it finds, and an empty string means the address is accepted.
 * Nothing is kept between calls.
 */
#include "engine/platform/ExternalLink.hpp"

#include <SDL.h>

#include <algorithm>
#include <cctype>

#include "engine/core/Log.hpp"

namespace dw {
namespace {

bool StartsWithNoCase(std::string_view s, std::string_view prefix) {
    // The size test must come first, since std::equal reads prefix.size() characters from s. The
    // casts keep negative char values out of tolower, where they are undefined.
    return s.size() >= prefix.size() && std::equal(prefix.begin(), prefix.end(), s.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) == std::tolower(static_cast<unsigned char>(b));
           });
}

bool HostChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.'; }

// Printable ASCII without space: anything else must come percent-encoded.
bool UrlChar(char c) { return c > 0x20 && c < 0x7F; }

// appstream://org.example.App: the desktop's software centre opens the app's page.
[[maybe_unused]] std::string StorePageRefusal(std::string_view id) {
    // The id is all that follows the scheme, so a slash or query after it is refused too.
    if (id.empty() || !std::all_of(id.begin(), id.end(), HostChar) || id.front() == '.' || id.front() == '-') {
        return "the store address names no valid app id";
    }
    return {};
}

}  // namespace

std::string ExternalLink::Refusal(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (!std::all_of(url.begin(), url.end(), UrlChar)) return "the address has spaces or control characters";
    if (StartsWithNoCase(url, kStoreScheme)) {
#ifdef __EMSCRIPTEN__
        return "a browser has no software centre to show a store page";
#else
        return StorePageRefusal(url.substr(kStoreScheme.size()));
#endif
    }
    std::size_t schemeEnd = 0;
    if (StartsWithNoCase(url, "https://")) {
        schemeEnd = 8;
    } else if (StartsWithNoCase(url, "http://")) {
        schemeEnd = 7;
    } else {
        return "only http, https and app store addresses are opened";
    }
    std::string_view rest = url.substr(schemeEnd);
    // Without a delimiter hostEnd is npos, and substr then takes all of rest as the host.
    std::size_t hostEnd = rest.find_first_of(":/?#");
    std::string_view host = rest.substr(0, hostEnd);
    // "@" would let the visible host be a user name in front of a different one.
    if (host.empty() || !std::all_of(host.begin(), host.end(), HostChar) || host.front() == '.' || host.front() == '-') {
        return "the address has no valid host name";
    }
    if (hostEnd != std::string_view::npos && rest[hostEnd] == ':') {
        std::size_t portEnd = rest.find_first_of("/?#", hostEnd);
        // For "example.com:8080/x" hostEnd is 11 and portEnd 16, so the length is 4 and port is
        // "8080".
        std::size_t portLength = portEnd == std::string_view::npos ? std::string_view::npos : portEnd - hostEnd - 1;
        std::string_view port = rest.substr(hostEnd + 1, portLength);
        auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
        if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), digit)) {
            return "the address has a malformed port";
        }
    }
    return {};
}

bool ExternalLink::Open(std::string_view url) {
    std::string refusal = Refusal(url);
    if (!refusal.empty()) {
        Log::Warning("link not opened (" + refusal + "): \"" + std::string(url) + "\"");
        return false;
    }
    // SDL needs a terminated C string, which a string_view does not promise, hence the copy.
    if (SDL_OpenURL(std::string(url).c_str()) != 0) {
        Log::Warning("the system could not open the link " + std::string(url) + ": " + SDL_GetError());
        return false;
    }
    return true;
}

}  // namespace dw
