#pragma once
#include <string_view>
#include <vector>

namespace dw {

// What each fuzz target does with one input, apart from libFuzzer so that the
// tests can run the seed corpus and every input a fuzzer once crashed on.
// Bad input must give a ContentError or a store that plays on; anything else
// (a crash, a sanitizer report, a broken promise, thrown as std::logic_error) is a finding.
class FuzzInputs {
public:
    // The text as a scene file, built against the real content; what loads must dump to text that loads again.
    static void Scene(std::string_view text);
    // The text as a replay file; the input it holds must come back at its frames.
    static void Replay(std::string_view text);
    // The text as the player's input settings file.
    static void Bindings(std::string_view text);
    // The bytes as the store's file; the store opens (or plays on in memory) and keeps what it is given.
    static void Store(std::string_view bytes);

    // The names above, as the fuzz programs and the corpus folders are named.
    static const std::vector<std::string_view>& Targets();
    // Runs the named target on one input.
    static void Run(std::string_view target, std::string_view input);
};

}  // namespace dw
