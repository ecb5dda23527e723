#pragma once
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

namespace tools {

// Reads and parses a tool's JSON input (nlohmann::json or ordered_json);
// throws std::runtime_error naming the file when it cannot be read or parsed.
template <class Json>
Json ReadJsonFile(const std::filesystem::path& file) {
    std::ifstream in(file);
    if (!in) throw std::runtime_error("cannot read " + file.string());
    try {
        return Json::parse(in);
    } catch (const typename Json::parse_error& e) {
        throw std::runtime_error(file.string() + ": " + e.what());
    }
}

}  // namespace tools
