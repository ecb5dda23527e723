#pragma once
#include <stdexcept>
#include <string>

namespace dw {

// A broken content file: names the file (relative to the content folder),
// the JSON pointer of the bad place and what was expected there.
class ContentError : public std::runtime_error {
public:
    ContentError(std::string file, std::string pointer, std::string problem)
        : std::runtime_error(file + ": " + (pointer.empty() ? std::string() : pointer + ": ") + problem),
          file_(std::move(file)), pointer_(std::move(pointer)) {}
    const std::string& file() const { return file_; }
    const std::string& pointer() const { return pointer_; }

private:
    std::string file_;
    std::string pointer_;
};

}  // namespace dw
