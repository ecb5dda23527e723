/*
 * Checks how a world keeps and runs its systems: Frame walks them by ascending order for
 * BeginFrame and then again for EndFrame, and GetSystem looks one up by its exact class. Loggers
 * write their name and the phase into a log shared by reference, so the order of calls across
 * systems and frames can be compared as one list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.hpp"

namespace dw {
namespace {

// Logs its calls; the first one can make another system while the world walks its systems.
class Logger : public System {
public:
    Logger(World& world, std::vector<std::string>& log, std::string name, int order, bool makesAnother = false)
        : world_(world), log_(log), name_(std::move(name)), order_(order), makesAnother_(makesAnother) {}
    int order() const override { return order_; }
    void BeginFrame() override {
        log_.push_back(name_ + ":begin");
        if (makesAnother_) {
            // Cleared before the add, so the second frame makes no further system and the log
            // holds a single late one.
            makesAnother_ = false;
            struct Late : Logger {
                using Logger::Logger;
            };
            // Order -10 sorts before both running systems, but the begin walk has already passed
            // that place, so the new system's first entry is the end of this same frame.
            world_.AddSystem<Late>(world_, log_, "late", -10);
            EXPECT_NE(world_.GetSystem<Late>(), nullptr) << "found at once";
        }
    }
    void EndFrame() override { log_.push_back(name_ + ":end"); }

private:
    World& world_;
    std::vector<std::string>& log_;
    std::string name_;
    int order_;
    bool makesAnother_;
};

TEST(SystemTest, RunInOrderAndASystemMadeMidWalkJoinsAfterIt) {
    std::vector<std::string> log;
    World world;
    world.AddSystem<Logger>(world, log, "second", 5, true);
    struct First : Logger {
        using Logger::Logger;
    };
    world.AddSystem<First>(world, log, "first", 0);
    world.Frame(0.01f);
    world.Frame(0.01f);
    // "late" (order -10) misses the walk it was made in and takes its place by order from the next walk on.
    EXPECT_EQ(log, (std::vector<std::string>{"first:begin", "second:begin", "late:end", "first:end", "second:end",
                                             "late:begin", "first:begin", "second:begin", "late:end", "first:end",
                                             "second:end"}));
}

TEST(SystemTest, GetSystemFindsTheFirstOfItsClassInItsOwnWorldOnly) {
    std::vector<std::string> log;
    World world, other;
    struct Second : Logger {
        using Logger::Logger;
    };
    EXPECT_EQ(world.GetSystem<Logger>(), nullptr);
    // Two systems of one class may share a world; the lookup then gives this one, which was added
    // first and also has the lower order.
    Logger& first = world.AddSystem<Logger>(world, log, "first", 0);
    world.AddSystem<Logger>(world, log, "again", 1);
    EXPECT_EQ(world.GetSystem<Logger>(), &first);
    EXPECT_EQ(world.GetSystem<Second>(), nullptr) << "a derived class is a class of its own";
    EXPECT_EQ(other.GetSystem<Logger>(), nullptr);
    Second& second = other.AddSystem<Second>(other, log, "second", 0);
    EXPECT_EQ(other.GetSystem<Second>(), &second);
    EXPECT_EQ(world.GetSystem<Second>(), nullptr);
}

}  // namespace
}  // namespace dw
