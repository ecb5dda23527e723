#pragma once
#include <filesystem>
#include <string>
#include <string_view>

namespace dw {

// A file written beside its target under a temporary name and renamed over it only when whole, so a
// write that fails or never finishes leaves the old file as it was. Not copyable; an uncommitted file
// is removed when the object goes. A target that is not a regular file (/dev/null, a pipe) is written
// straight away, since nothing can be renamed over it.
class StagedFile {
public:
    // Creates the temporary file (<target>.partial-<pid>); ok() says whether that worked, error() why not.
    explicit StagedFile(std::filesystem::path target);
    ~StagedFile();
    StagedFile(const StagedFile&) = delete;
    StagedFile& operator=(const StagedFile&) = delete;

    bool ok() const { return fd_ >= 0 && error_.empty(); }
    const std::string& error() const { return error_; }
    const std::filesystem::path& target() const { return target_; }
    const std::filesystem::path& temporary() const { return temporary_; }
    // The open temporary file, for a writer that needs its own stream on it (-1 when it did not open).
    int descriptor() const { return fd_; }

    // Writes bytes to the temporary file now (no buffering of its own); a failure is kept in error().
    void Append(std::string_view bytes);
    // Syncs the file, renames it over the target and syncs the folder; false (error() says why) when any of
    // it failed, and then the temporary file is gone and the target untouched.
    bool Commit();

    // Writes bytes to target in one go, as above; false with the reason in error.
    static bool WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error);

private:
    std::filesystem::path target_;
    std::filesystem::path temporary_;
    int fd_ = -1;
    std::string error_;
    bool committed_ = false;
    bool direct_ = false;
};

}  // namespace dw
