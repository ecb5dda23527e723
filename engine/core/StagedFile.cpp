#include "engine/core/StagedFile.hpp"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace dw {
namespace {

std::string Reason(const char* what) { return std::string(what) + ": " + std::strerror(errno); }

// A rename is durable only once the folder holding it is synced.
void SyncFolder(const std::filesystem::path& folder) {
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

StagedFile::StagedFile(std::filesystem::path target) : target_(std::move(target)) {
    temporary_ = target_;
    temporary_ += ".partial-" + std::to_string(::getpid());
    fd_ = ::open(temporary_.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd_ < 0) error_ = Reason(temporary_.c_str());
}

StagedFile::~StagedFile() {
    if (fd_ >= 0) ::close(fd_);
    if (!committed_) ::unlink(temporary_.c_str());
}

void StagedFile::Append(std::string_view bytes) {
    while (ok() && !bytes.empty()) {
        const ssize_t wrote = ::write(fd_, bytes.data(), bytes.size());
        if (wrote < 0 && errno == EINTR) continue;
        if (wrote <= 0) {
            error_ = Reason(temporary_.c_str());
            return;
        }
        bytes.remove_prefix(static_cast<std::size_t>(wrote));
    }
}

bool StagedFile::Commit() {
    if (!ok()) return false;
    if (::fsync(fd_) != 0) error_ = Reason(temporary_.c_str());
    if (::close(fd_) != 0 && error_.empty()) error_ = Reason(temporary_.c_str());
    fd_ = -1;
    if (!error_.empty()) return false;
    if (::rename(temporary_.c_str(), target_.c_str()) != 0) {
        error_ = Reason(target_.c_str());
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
