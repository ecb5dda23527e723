/*
 * Logs a failed assertion's place, message and condition text, flushes stderr because abort need
 * not flush streams, then aborts the process.
 */
#include "engine/core/Assert.hpp"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/core/Log.hpp"

namespace dw {

void Assert::Fail(const char* condition, const char* message, const char* file, int line) {
    Log::Error(std::string(file) + ":" + std::to_string(line) + ": engine call misused: " + message + " (" + condition +
               ")");
    std::fflush(stderr);
    std::abort();
}

}  // namespace dw
