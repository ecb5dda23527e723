#include "engine/core/Log.hpp"

#include <gtest/gtest.h>

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    // Errors stay visible: recovery tests are easier to read with the store's own account beside them.
    dw::Log::SetQuiet(true);
    return RUN_ALL_TESTS();
}
