/*
 * Writes through a raw descriptor: the constructor picks staged or direct writing, Append fills
 * the file, and Commit syncs, closes and renames it. The first failure stays in the error text,
 * which turns later appends into no-ops and makes Commit return false.
 */
#include "engine/core/StagedFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace dw {
namespace {

std::string Reason() { return std::strerror(errno); }

// A rename is durable only once the folder holding it is synced.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)) {
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(target_, error);
    // A target that does not exist yet counts as staged.
    direct_ = std::filesystem::exists(status) && !std::filesystem::is_regular_file(status);
    temporary_ = target_;
    if (!direct_) temporary_ += ".partial-" + std::to_string(::getpid());
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) error_ = Reason();
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    // In direct mode the temporary path is the target itself, so it must not be unlinked.
    if (!committed_ && !direct_) ::unlink(temporary_.c_str());
}

void StagedFile::Append(std::string_view bytes) {
    while (ok() && !bytes.empty()) {
        const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error_ = Reason();
            return;
        }
        // A write may take only part: of 100 bytes with 60 written, the loop goes on with the last
        // 40.
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

bool StagedFile::Commit() {
    if (!ok()) return false;
    // Pipes and devices may not support fsync, so its failure counts only for a staged file.
    if (::fsync(fd_) != 0 && !direct_) error_ = Reason();
    if (::close(fd_) != 0 && error_.empty()) error_ = Reason();
    fd_ = -1;
    if (!error_.empty()) return false;
    // A staged file stays uncommitted until the rename succeeds, so the destructor still removes
    // it.
    committed_ = direct_;
    if (direct_) return true;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = Reason();
        return false;
    }
    committed_ = true;
    SyncFolder(target_.parent_path());
    return true;
}

bool StagedFile::WriteWhole(const std::filesystem::path& target, std::string_view bytes, std::string& error) {
    StagedFile file(target);
    file.Append(bytes);
    const bool written = file.Commit();
    error = file.error();
    return written;
}

}  // namespace dw
