/*
 * Gives each test a folder of its own on disk and deletes it when the owner goes out of scope.
 */
#pragma once
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <random>
#include <string>
#include <system_error>

namespace dw::test {

// A fresh folder under the system temp folder, removed with everything in it at scope exit.
class TempFolder {
public:
    TempFolder() {
        static std::atomic<int> counter{0};
        std::random_device entropy;
        // Creating a folder that already exists is no error, so the name alone keeps folders
        // apart: the counter within a process, the process id between running ones, the random
        // number against leftovers.
        path = std::filesystem::temp_directory_path() /
               ("deepwake-store-" + std::to_string(::getpid()) + "-" + std::to_string(counter++) + "-" +
                std::to_string(entropy()));
        std::filesystem::create_directories(path);
    }
    ~TempFolder() {
        std::error_code ignored;
        // The error code overload reports failure without throwing a filesystem error out of the
        // destructor.
        std::filesystem::remove_all(path, ignored);
    }
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;

    const std::filesystem::path& Path() const { return path; }
    std::filesystem::path operator/(const std::filesystem::path& name) const { return path / name; }

private:
    std::filesystem::path path;
};

}  // namespace dw::test
