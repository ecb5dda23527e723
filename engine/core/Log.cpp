#include "engine/core/Log.hpp"

#include <spdlog/sinks/basic_file_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <string>

namespace dw {
namespace {

std::shared_ptr<spdlog::logger>& Logger() {
    static std::shared_ptr<spdlog::logger> logger = [] {
        auto made = std::make_shared<spdlog::logger>("deepwake", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
        made->set_pattern("[%l] %v");
        return made;
    }();
    return logger;
}

}  // namespace

void Log::Info(std::string_view message) { Logger()->info("{}", message); }
void Log::Warning(std::string_view message) { Logger()->warn("{}", message); }
void Log::Error(std::string_view message) { Logger()->error("{}", message); }

void Log::ToFile(std::string_view path) {
    try {
        auto sink = std::make_shared<spdlog::sinks::basic_file_sink_mt>(std::string(path));
        sink->set_pattern("%Y-%m-%d %H:%M:%S.%e [%l] %v");
        Logger()->sinks().push_back(sink);
    } catch (const spdlog::spdlog_ex& e) {
        Logger()->warn("cannot write the log file {}: {}", path, e.what());
    }
}

void Log::SetQuiet(bool quiet) { Logger()->set_level(quiet ? spdlog::level::warn : spdlog::level::info); }

}  // namespace dw
