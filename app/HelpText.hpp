#pragma once
#include <filesystem>
#include <string>

namespace dw {

// The part of `deepwake --help` below the flags: the controls, the scenes of
// the content folder and where the player's files live. Every line fits in
// 80 columns.
class HelpText {
public:
    static std::string Footer(const std::filesystem::path& contentDir);
    // Where saves, settings and the log go without --data-dir, worked out the
    // way SDL does it but without making the folder (help must not write).
    static std::filesystem::path DefaultDataFolder();
};

}  // namespace dw
