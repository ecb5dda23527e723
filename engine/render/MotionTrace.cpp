/*
 * Appends one JSON line per frame with the drawn positions of the main camera and the tagged
 * subject. The constructor and destructor bracket the use of the world's step motion with Watch
 * and Unwatch, and Finish reports whether the writes succeeded.
 */
#include "engine/render/MotionTrace.hpp"

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

MotionTrace::MotionTrace(World& world, const std::filesystem::path& file, std::string subjectTag)
    : world_(world), path_(file), file_(std::fopen(file.string().c_str(), "w")), subjectTag_(std::move(subjectTag)) {
    if (!file_) throw std::runtime_error("cannot write the trace file " + file.string());
    // Comes after the throw: a failed constructor runs no destructor, so an earlier Watch would
    // never get its Unwatch.
    world_.stepMotion().Watch();
}

MotionTrace::~MotionTrace() { world_.stepMotion().Unwatch(); }

bool MotionTrace::Finish() {
    // A write error sticks to the stream, so one check at the end covers every frame's line.
    if (std::fflush(file_.get()) == 0 && !std::ferror(file_.get())) return true;
    Log::Error("cannot write the trace file " + path_.string() + ": " + std::strerror(errno));
    return false;
}

void MotionTrace::EndFrame() {
    // Must live until the positions below are read; RenderSystem::EndFrame draws under the same
    // kind of scope.
    StepMotion::Shown between(world_.stepMotion(), world_.time.fixedStepFraction());
    std::FILE* f = file_.get();
    std::fprintf(f, "{\"frame\":%lld,\"time\":%.6f", static_cast<long long>(world_.time.frameCount()),
                 world_.time.time());
    if (const Camera* camera = Camera::main(world_)) {
        std::fprintf(f, ",\"camera_x\":%.6f", camera->transform().position().x);
    }
    // Each optional key brings its own leading comma, so the line stays valid JSON without it.
    if (const GameObject* subject = world_.FindWithTag(subjectTag_)) {
        Vector3 at = subject->transform().position();
        std::fprintf(f, ",\"player_x\":%.6f,\"player_y\":%.6f", at.x, at.y);
    }
    std::fputs("}\n", f);
}

}  // namespace dw
