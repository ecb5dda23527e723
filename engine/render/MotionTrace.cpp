/*
 * Turns each frame into a line of text gathered in memory, passes it to the staged file in large
 * pieces, and relies on a final Finish call to append the remainder and commit; destruction alone
 * does neither.
 */
#include "engine/render/MotionTrace.hpp"

#include <cstdio>
#include <stdexcept>

#include "engine/core/Log.hpp"
#include "engine/core/World.hpp"
#include "engine/render/Camera.hpp"

namespace dw {

namespace {

constexpr std::size_t kWriteBytes = 1 << 16;  // written out in pieces of about this size

}  // namespace

MotionTrace::MotionTrace(World& world, const std::filesystem::path& file, std::string subjectTag)
    : world_(world), file_(file), subjectTag_(std::move(subjectTag)) {
    if (!file_.ok()) throw std::runtime_error("cannot write the trace file " + file.string() + ": " + file_.error());
    // Comes after the check because a constructor that throws never runs the destructor, so
    // nothing would undo the Watch.
    world_.stepMotion().Watch();
}

MotionTrace::~MotionTrace() { world_.stepMotion().Unwatch(); }

bool MotionTrace::Finish() {
    file_.Append(unwritten_);
    unwritten_.clear();
    if (file_.Commit()) return true;
    Log::Error("cannot write the trace file " + file_.target().string() + ": " + file_.error());
    return false;
}

void MotionTrace::EndFrame() {
    // Must outlive the position reads below, so that they give the places drawn between fixed
    // steps.
    StepMotion::Shown between(world_.stepMotion(), world_.time.fixedStepFraction());
    char line[160];
    std::snprintf(line, sizeof line, "{\"frame\":%lld,\"time\":%.6f", static_cast<long long>(world_.time.frameCount()),
                  world_.time.time());
    unwritten_ += line;
    if (const Camera* camera = Camera::main(world_)) {
        // Each optional piece brings its own leading comma, so the line stays valid JSON without
        // it.
        std::snprintf(line, sizeof line, ",\"camera_x\":%.6f", camera->transform().position().x);
        unwritten_ += line;
    }
    if (const GameObject* subject = world_.FindWithTag(subjectTag_)) {
        Vector3 at = subject->transform().position();
        std::snprintf(line, sizeof line, ",\"player_x\":%.6f,\"player_y\":%.6f", at.x, at.y);
        unwritten_ += line;
    }
    unwritten_ += "}\n";
    // Tested only after a whole line, so a piece can slightly exceed 65536 bytes but never splits
    // a line.
    if (unwritten_.size() >= kWriteBytes) {
        file_.Append(unwritten_);
        unwritten_.clear();
    }
}

}  // namespace dw
