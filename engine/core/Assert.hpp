#pragma once

// DW_ASSERT(condition, "what the caller got wrong") guards the engine's public
// calls against programmer misuse (a parent that would make a cycle, a
// non-finite position or velocity, waking an object twice). With
// DEEPWAKE_ASSERTS (debug, CI and sanitizer builds) a broken one names the
// place and stops the program; in a release build it compiles to nothing and
// the call degrades as its contract says (the guard after the assert).
#if defined(DEEPWAKE_ASSERTS)
#define DW_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::dw::Assert::Fail(#condition, message, __FILE__, __LINE__))
#else
#define DW_ASSERT(condition, message) static_cast<void>(0)
#endif

namespace dw {

class Assert {
public:
    // Logs the broken assertion with its place and aborts.
    [[noreturn]] static void Fail(const char* condition, const char* message, const char* file, int line);
};

}  // namespace dw
