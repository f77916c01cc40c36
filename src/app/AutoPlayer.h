#pragma once
// A bot that plays the game through the inputs a person has: the joystick's values and presses of on-screen
// buttons. It looks at the world to choose what to do next (the pads that are shown, the piles that hold
// money, the tutorial arrow's target, what the x-ray revealed) and walks there on the navigation mesh, stands
// on pads until they act, and answers the decision panel. When a goal makes no progress for a while it drops
// it for a time and picks another, so it never stands stuck. What has waited long (a lane's scan or search, a
// construction it can pay for, full hands) comes first in the end, so that no lane stands still for good.
// Its choices draw from its own generator, seeded from the run's seed, so a seed replays the same game.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Random.h"
#include "engine/core/World.h"
#include "engine/input/InputState.h"

namespace app {

class AutoPlayer {
public:
    explicit AutoPlayer(std::uint64_t seed);

    bool trace = false;  // write each new goal to the debug log

    // This frame's input, chosen from what the world shows now.
    eng::InputFrame Think(eng::World& world);

    // What it is doing, for the debug view and for tests.
    const std::string& goalName() const { return goal_.name; }
    int goalsDropped() const { return dropped_; }
    int buttonPresses() const { return presses_; }

private:
    enum class Act { Stand, Touch, Wander };
    struct Goal {
        std::string name;
        eng::Ref<eng::Object> object;  // the goal ends when this goes (or, for a pad, hides)
        eng::Vec3 at{0};
        Act act = Act::Touch;
        int priority = 0;
        double standFor = 12;  // the longest it stands before it gives up
        // Walked through first, in order: the two sides of a vessel's doorway, whose rail or wall a straight
        // walk would run into.
        std::vector<eng::Vec3> via;
    };

    std::vector<Goal> Candidates(eng::World& world);
    bool Blocked(const eng::Object* object, double now) const;
    void Block(const eng::Object* object, double now, double seconds);
    bool GoalValid(const Goal& goal) const;
    void Choose(eng::World& world, double now);
    void Drop(double now, double seconds);
    bool Decide(eng::World& world, double now, eng::InputFrame& out);
    bool Upgrade(eng::World& world, double now, eng::InputFrame& out);
    eng::Vec2 Steer(eng::World& world, const eng::Vec3& from, const eng::Vec3& to, double now);
    void Press(const eng::Object& button, eng::InputFrame& out);

    eng::Random random_;
    Goal goal_;
    bool hasGoal_ = false;
    double goalSince_ = 0;
    double arrivedAt_ = -1;      // when it reached the goal's spot (standing goals)
    float bestDistance_ = 1e9f;  // nearest it has come to the goal
    double lastProgress_ = 0;    // when it last came nearer
    double nextChoice_ = 0;
    double unstickUntil_ = -1;  // walking off in a random direction after being stuck
    eng::Vec2 unstickAxis_{0};
    std::vector<std::pair<eng::Ref<eng::Object>, double>> blocked_;       // goals dropped, until when
    std::vector<std::pair<eng::Ref<eng::Object>, double>> touches_;       // what it walked into lately, when
    std::vector<std::pair<eng::Ref<eng::Object>, double>> waitingSince_;  // wanted without a break since when
    std::vector<eng::Vec3> path_;
    std::size_t pathIndex_ = 0;  // the corner walked to
    double pathAt_ = -1;
    eng::Vec3 pathGoal_{0};
    // The decision panel: when it was seen opening, and the press under way.
    eng::Ref<eng::Object> panel_;
    double panelSince_ = 0;
    double nextPressAt_ = 0;
    bool releasePending_ = false;
    eng::Vec2 releaseAt_{0};
    int dropped_ = 0;
    int presses_ = 0;
};

}  // namespace app
