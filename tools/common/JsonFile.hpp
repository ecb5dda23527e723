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

// A problem at a place of a tool's input ("/levels/3/sea: no such sea").
[[noreturn]] inline void Fail(const std::string& at, const std::string& problem) {
    throw std::runtime_error(at + ": " + problem);
}

// The number under key, or fallback when the key is missing; Fail when it is not a number.
template <class T, class Json>
T Number(const Json& o, const char* key, T fallback, const std::string& at) {
    if (!o.contains(key)) return fallback;
    if (!o[key].is_number()) Fail(at + "/" + key, "expected a number");
    return o[key].template get<T>();
}

}  // namespace tools
