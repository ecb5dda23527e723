// The libFuzzer entry of one target; DEEPWAKE_FUZZ_TARGET names it.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "engine/core/Log.hpp"
#include "tools/fuzz/FuzzInputs.hpp"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    dw::Log::SetQuiet(true);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    dw::FuzzInputs::Run(DEEPWAKE_FUZZ_TARGET, std::string_view(reinterpret_cast<const char*>(data), size));
    return 0;
}
