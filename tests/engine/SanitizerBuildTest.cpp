#include <gtest/gtest.h>

namespace dw {
namespace {

// GCC leaves the float-to-int check out of -fsanitize=undefined; the sanitizer build names it
// and stops, so no test (and no fuzz run) passes over such a cast.
TEST(SanitizerBuild, AFloatCastBeyondAnIntStopsTheProgram) {
#ifndef DEEPWAKE_SANITIZE
    GTEST_SKIP() << "only the sanitizer build checks casts";
#else
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    volatile double huge = 1e308;
    EXPECT_DEATH(
        {
            volatile int cast = static_cast<int>(huge);
            (void)cast;
        },
        "outside the range of representable values");
#endif
}

}  // namespace
}  // namespace dw
