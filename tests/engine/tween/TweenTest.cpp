/*
 * Checks the tween engine from outside: tests start tweens through the Tween calls, step a small
 * world at 60 frames a second, and compare positions, rotations, scales, completion counts and the
 * number of live tweens. The two fixtures, Scene and Row, build a rotated, offset parent with
 * children and step once, so the tweens a test makes begin in a later pass. Tests that need a pass
 * of a chosen length, or must avoid the purge at the end of a frame, call Advance on the
 * TweenSystem themselves. Local end values are compared exactly, while values that go through the
 * parent's rotation get a tolerance. Order matters in many tests, as tweens run in the order they
 * were made.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"

namespace eng::test {
namespace {

// A component standing in for another module's animated property (an image's fill and colour).
class Gauge : public Behaviour<Gauge> {
public:
    float fill = 0;
    Vec4 color{1};
};

// Moves its object along +x every update, as a car root carrying its slots would.
class Mover : public Behaviour<Mover> {
public:
    // A tenth of a unit in each update. The moving parent test adds the same 0.1 to its expected
    // start, so the two must change together.
    Vec3 step{0.1f, 0, 0};
    // Adds the step to the world position, so the object's own rotation does not bend its path.
    void OnUpdate() override { transform().SetPosition(transform().position() + step); }
};

// Starts a one-frame tween from its first update.
class OneFrameStarter : public Behaviour<OneFrameStarter> {
public:
    // Must point at a counter before the tween ends, since the completion writes through it
    // without a check.
    int* completions = nullptr;
    bool done = false;
    // The duration is this frame's own delta, so the tween pass that follows the updates in the
    // same frame covers the whole play. The flag keeps later updates from starting the tween
    // again.
    void OnUpdate() override {
        if (done) return;
        done = true;
        Tween::LocalMoveX(transform(), 42, Time::deltaTime()).OnComplete([this] { ++*completions; });
    }
};

// Drives its object over legs by awaiting each tween in a routine.
class LegDriver : public Behaviour<LegDriver> {
public:
    // Both routines write through this pointer, so it must be set before either one gets past an
    // await.
    std::vector<std::string>* log = nullptr;
    // The legs are taken by value because a coroutine keeps its parameters in its own frame. A
    // reference to a temporary list would dangle once the routine resumed on a later frame.
    Routine Drive(std::vector<Vec3> legs, float seconds) {
        for (const Vec3& to : legs) {
            // The routine goes on from inside the tween's completion, so the frame count logged
            // next is that of the leg's last frame, and the next leg is made in that same pass.
            co_await Tween::Move(transform(), to, seconds).SetEase(Ease::Linear);
            log->push_back("leg@" + std::to_string(world().frameCount()));
        }
    }
    // Awaits a tween it kills at once: it never completes.
    Routine AwaitKilled() {
        // The handle is already dead when it is awaited, so no completion comes to resume the
        // routine. The word logged after the await can only appear if a killed tween resumes its
        // waiter.
        TweenHandle h = Tween::MoveX(transform(), 9, 1.0f);
        h.Kill();
        co_await h;
        log->push_back("never");
    }
};

// Stands for "not set yet" or "object gone". It has to be tested with isnan, because NaN compares
// unequal even to itself.
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();

// A rotated, offset parent with one child item, stepped once so everything has started.
struct Scene {
    // The world owns the objects. The pointers below are plain observers, which dangle once a
    // destroyed object has been purged.
    World world;
    Object* parent = nullptr;
    Object* item = nullptr;
    Gauge* gauge = nullptr;

    // The numbers set here come back in the expected values: local position (1, 2, 3), local turn
    // of 10 degrees about y, scale 1.5, under a parent at x = 10 turned by 30 degrees. Changing
    // one of them breaks the tests that work from it.
    Scene() {
        world.BuildScene([&](World& w) {
            parent = &w.CreateObject("parent");
            parent->transform().SetPosition({10, 0, 0});
            parent->transform().SetLocalEulerAngles({0, 30, 0});
            item = &w.CreateObject("item", parent);
            item->transform().SetLocalPosition({1, 2, 3});
            item->transform().SetLocalEulerAngles({0, 10, 0});
            item->transform().SetLocalScale(Vec3(1.5f));
            gauge = &item->AddComponent<Gauge>();
        });
        world.Step();
    }
    // Goes through the raw pointer at each call, so it may be used after Destroy but not after the
    // purge that ends the frame.
    Transform& t() { return item->transform(); }
    // Turns seconds into whole frames, so 0.25 gives 15 steps. Rounding rather than truncating
    // keeps a product that falls just under a whole number from losing a frame.
    void Run(float seconds) { StepFrames(world, static_cast<int>(std::lround(seconds * 60))); }
    // Counts the tweens the system still holds. The tests expect zero once everything has ended,
    // which shows that ended tweens leave the store.
    int live() { return world.GetSystem<TweenSystem>().liveCount(); }
};

// Compares by the angle between the two rotations, not by components, so rounding in the
// quaternion products does not matter.
void ExpectSameRotation(const Quat& actual, const Quat& expected) {
    EXPECT_LT(math::Angle(actual, expected), 0.05f);
}

// --- every kind reaches its end value and completes once ---

struct EndCase {
    const char* name;
    // Receives a scene of its own for each case and returns the handle, so the loop can attach the
    // completion itself.
    std::function<TweenHandle(Scene&)> start;
    // Called twice, at the end and a quarter of a second later, so it must only read the scene.
    std::function<void(Scene&)> expect;
    bool onTransform = true;  // queried by the transform, else by the gauge
};

TEST(TweenTest, EveryKindEndsAtItsEndValueAndCompletesOnce) {
    // The item's starting world position worked out by hand: the parent's offset plus its rotation
    // applied to the local position. Moves along one world axis must leave the other two at these
    // values.
    const Vec3 itemWorld = Vec3(10, 0, 0) + math::FromEuler({0, 30, 0}) * Vec3(1, 2, 3);
    // Written by the case that tweens a bare number. It lives outside the scene because that tween
    // has no object to hold its value.
    float lastValue = 0;
    const EndCase cases[] = {
        {"Move",
         [](Scene& s) {
             return Tween::Move(s.t(), {5, 6, 7}, 0.5f);
         },
         [](Scene& s) {
             // A world goal is stored through the rotated parent and read back through it, which
             // costs some rounding. The local kinds below are compared exactly instead.
             ExpectNear(s.t().position(), {5, 6, 7});
         }},
        {"LocalMove",
         [](Scene& s) {
             return Tween::LocalMove(s.t(), {5, 6, 7}, 0.5f);
         },
         [](Scene& s) { EXPECT_EQ(s.t().localPosition(), Vec3(5, 6, 7)); }},
        {"MoveY", [](Scene& s) { return Tween::MoveY(s.t(), 9, 0.5f); },
         [&](Scene& s) {
             ExpectNear(s.t().position(), {itemWorld.x, 9, itemWorld.z});
         }},
        {"MoveZ", [](Scene& s) { return Tween::MoveZ(s.t(), -4, 0.5f); },
         [&](Scene& s) {
             ExpectNear(s.t().position(), {itemWorld.x, itemWorld.y, -4});
         }},
        {"LocalMoveX", [](Scene& s) { return Tween::LocalMoveX(s.t(), 4, 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localPosition(), Vec3(4, 2, 3)); }},
        {"LocalMoveY", [](Scene& s) { return Tween::LocalMoveY(s.t(), -4, 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localPosition(), Vec3(1, -4, 3)); }},
        {"Jump",
         [](Scene& s) {
             // Three jumps of height 2 on the way to the goal. The last one lands at the end, so
             // no lift may be left in the final position.
             return Tween::Jump(s.t(), {0, 0, 8}, 2, 3, 0.5f);
         },
         [](Scene& s) {
             ExpectNear(s.t().position(), {0, 0, 8});
         }},
        {"LocalJump",
         [](Scene& s) {
             return Tween::LocalJump(s.t(), {0, 1, 0}, 0.6f, 1, 0.5f);
         },
         [](Scene& s) { EXPECT_EQ(s.t().localPosition(), Vec3(0, 1, 0)); }},
        {"Rotate",
         [](Scene& s) {
             return Tween::Rotate(s.t(), {0, 90, 0}, 0.5f);
         },
         [](Scene& s) {
             // Reads the world rotation, so the result is right only if the parent's 30 degrees
             // have been taken out of what is written locally.
             ExpectSameRotation(s.t().rotation(), math::FromEuler({0, 90, 0}));
         }},
        {"LocalRotate",
         [](Scene& s) {
             return Tween::LocalRotate(s.t(), {20, -135, 5}, 0.5f);
         },
         [](Scene& s) {
             ExpectSameRotation(s.t().localRotation(), math::FromEuler({20, -135, 5}));
         }},
        {"RotateBy",
         [](Scene& s) {
             return Tween::RotateBy(s.t(), {1, 0, 0}, 240, 0.5f);
         },
         [](Scene& s) {
             // The turn is multiplied on the right of the starting rotation, which makes it a turn
             // about the object's own x axis. Only the end is compared: 240 degrees and -120
             // degrees about one axis give the same orientation.
             ExpectSameRotation(s.t().localRotation(),
                                math::FromEuler({0, 10, 0}) * math::AngleAxis(240, {1, 0, 0}));
         }},
        {"LookAt",
         [](Scene& s) {
             return Tween::LookAt(s.t(), {-20, 2, 30}, 0.5f);
         },
         [&](Scene& s) { ExpectNear(s.t().forward(), glm::normalize(Vec3(-20, 2, 30) - itemWorld)); }},
        {"Scale", [](Scene& s) { return Tween::Scale(s.t(), Vec3(2, 3, 4), 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localScale(), Vec3(2, 3, 4)); }},
        {"ScaleUniform", [](Scene& s) { return Tween::Scale(s.t(), 0.5f, 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localScale(), Vec3(0.5f)); }},
        {"ScaleX", [](Scene& s) { return Tween::ScaleX(s.t(), 3, 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localScale(), Vec3(3, 1.5f, 1.5f)); }},
        {"ScaleZ", [](Scene& s) { return Tween::ScaleZ(s.t(), 0, 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localScale(), Vec3(1.5f, 1.5f, 0)); }},
        {"PunchScale", [](Scene& s) { return Tween::PunchScale(s.t(), Vec3(0.2f), 0.5f); },
         [](Scene& s) { EXPECT_EQ(s.t().localScale(), Vec3(1.5f)); }},
        {"ShakePosition", [](Scene& s) { return Tween::ShakePosition(s.t(), 0.5f, Vec3(1)); },
         [](Scene& s) { EXPECT_EQ(s.t().localPosition(), Vec3(1, 2, 3)); }},
        {"ShakeScale", [](Scene& s) { return Tween::ShakeScale(s.t(), 0.5f, Vec3(1)); },
         [](Scene& s) { EXPECT_EQ(s.t().localScale(), Vec3(1.5f)); }},
        {"Float",
         [](Scene& s) {
             // The lambdas copy this pointer. Capturing the local by reference would leave them
             // dangling as soon as the case's start function returned, well before the first pass.
             Gauge* g = s.gauge;
             return Tween::Float(
                 *g, g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 0.75f, 0.5f);
         },
         [](Scene& s) { EXPECT_EQ(s.gauge->fill, 0.75f); }, false},
        {"Color",
         [](Scene& s) {
             Gauge* g = s.gauge;
             return Tween::Color(
                 *g, g, [g] { return g->color; }, [g](Vec4 v) { g->color = v; }, Vec4(0.2f, 0.4f, 0.6f, 0.8f),
                 0.5f);
         },
         [](Scene& s) { EXPECT_EQ(s.gauge->color, Vec4(0.2f, 0.4f, 0.6f, 0.8f)); }, false},
        {"Value", [&](Scene&) { return Tween::Value(3, 7, 0.5f, [&](float v) { lastValue = v; }); },
         [&](Scene&) { EXPECT_EQ(lastValue, 7.0f); }, false},
    };
    for (const EndCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh scene for each case, so no tween or moved object carries over into the next one.
        Scene s;
        int completions = 0;
        // Attaching the completion after the tween is made loses nothing, since even a zero
        // duration waits for the next pass.
        TweenHandle h = c.start(s).OnComplete([&] { ++completions; });
        // The query overload depends on what the tween was made on: the transform for most kinds,
        // the gauge component for the getter and setter kinds.
        auto tweening = [&] { return c.onTransform ? Tween::IsTweening(s.t()) : Tween::IsTweening(s.gauge); };
        // 15 of the 30 frames in a play of 0.5 seconds, so the tween has to be live here.
        s.Run(0.25f);
        EXPECT_TRUE(h.active());
        // The bare number tween was made without a target, so asking the gauge about it would give
        // false. The string_view makes this a comparison of characters, not of pointers.
        if (std::string_view(c.name) != "Value") {
            EXPECT_TRUE(tweening());
        }
        // The completion must fall on the 30th frame exactly. A tween that needed one more frame
        // would fail the count below.
        s.Run(0.25f);
        EXPECT_EQ(completions, 1);
        EXPECT_FALSE(h.active());
        EXPECT_FALSE(tweening());
        c.expect(s);
        // A further 15 frames would show a second completion, or a late write that moves the value
        // off its end.
        s.Run(0.25f);
        EXPECT_EQ(completions, 1);
        c.expect(s);
        EXPECT_EQ(s.live(), 0);
    }
}

// --- timing ---

TEST(TweenTest, DelayedTweenTakesItsStartWhenTheDelayEnds) {
    Scene s;
    // Half a second of delay, then one second of play, so the tween ends on frame 90.
    TweenHandle h = Tween::LocalMove(s.t(), {0, 0, 10}, 1).SetDelay(0.5f).SetEase(Ease::Linear);
    s.Run(0.25f);
    EXPECT_TRUE(h.active());
    EXPECT_TRUE(Tween::IsTweening(s.t()));
    EXPECT_EQ(s.t().localPosition(), Vec3(1, 2, 3));  // untouched while it waits
    // Moved by hand during the wait. If the start had been taken at creation, the tween would set
    // out from (1, 2, 3) and ignore this.
    s.t().SetLocalPosition({4, 0, 0});
    // 15 frames finish the delay and 30 make half the play, so the item should be midway between
    // (4, 0, 0) and (0, 0, 10), which is (2, 0, 5). One frame of play is 10 / 60 = 0.17 along z,
    // more than the tolerance, so a delay that ended a frame late would fail.
    s.Run(0.25f + 0.5f);
    ExpectNear(s.t().localPosition(), {2, 0, 5}, 0.05f);  // halfway from where the delay left it
    s.Run(0.5f);
    EXPECT_EQ(s.t().localPosition(), Vec3(0, 0, 10));
}

// Seen from the new place, the point (0, 0, 10) lies along (-10, 0, 10). A goal taken at creation,
// from the origin, would leave the object facing (0, 0, 1).
TEST(TweenTest, LookAtTakesItsGoalFromWhereTheObjectIsWhenItStarts) {
    Scene s;
    // Detached so that the world values set here are not turned by the parent.
    s.t().SetParent(nullptr);
    s.t().SetPosition({0, 0, 0});
    s.t().SetRotation(Quat(1, 0, 0, 0));
    Tween::LookAt(s.t(), {0, 0, 10}, 0.5f).SetDelay(0.5f);
    s.Run(0.25f);
    s.t().SetPosition({10, 0, 0});  // moved while the tween waits
    // 60 frames are enough for the rest of the delay and the whole play, 45 frames together.
    s.Run(1);
    ExpectNear(s.t().forward(), glm::normalize(Vec3(-1, 0, 1)));
}

TEST(TweenTest, FirstUpdateComesInThePassAfterCreation) {
    Scene s;
    int completions = 0;
    bool secondDone = false;
    Tween::LocalMoveX(s.t(), 5, 0).OnComplete([&] {
        ++completions;
        // Made inside the pass: it waits for the next one.
        Tween::LocalMoveY(s.t(), 7, 0).OnComplete([&] { secondDone = true; });
    });
    s.world.Step();
    EXPECT_EQ(completions, 1);
    EXPECT_EQ(s.t().localPosition(), Vec3(5, 2, 3));  // a zero duration applies its end on its first update
    EXPECT_FALSE(secondDone);
    // A tween counts as running from the moment it is made, before its first update.
    EXPECT_TRUE(Tween::IsTweening(s.t()));
    s.world.Step();
    EXPECT_TRUE(secondDone);
    EXPECT_EQ(s.t().localPosition(), Vec3(5, 7, 3));

    // A tween over one frame's delta, made in an update, lands in that frame.
    int oneFrame = 0;
    // The component needs one step to start and a second for its first update. The tween made in
    // that update must already have ended when the second step returns.
    auto& starter = s.item->AddComponent<OneFrameStarter>();
    starter.completions = &oneFrame;
    s.world.Step();  // its start
    s.world.Step();  // its first update makes the tween
    EXPECT_EQ(oneFrame, 1);
    EXPECT_EQ(s.t().localPosition().x, 42);
}

// The chained version serves as the reference for the awaiting one. Both objects begin at the same
// place and get the same goals and durations.
TEST(TweenTest, ARoutineAwaitingTweensMovesInStepWithTheSameLegsChainedByCompletions) {
    // The same three legs, once as completions that start the next leg, once as a routine awaiting each:
    // the routine goes on inside each completion, in the same frame, so both are where the other is every
    // frame and log each leg's end in the same frame.
    Scene s;
    std::vector<std::string> awaitedLog, chainedLog;
    Object& chained = s.world.CreateObject("chained");
    Object& awaited = s.world.CreateObject("awaited");
    auto& driver = awaited.AddComponent<LegDriver>();
    driver.log = &awaitedLog;
    s.world.Step();
    // Legs of length 3, 4 and 3 with the same duration: each takes 15 frames, whatever its length,
    // so the path ends on frame 45 of the 60 stepped.
    const std::vector<Vec3> legs{{3, 0, 0}, {3, 0, 4}, {0, 0, 4}};
    const float seconds = 0.25f;
    // Held in a std::function so that the lambda can call itself by name through its reference
    // capture.
    std::function<void(std::size_t)> next = [&](std::size_t i) {
        if (i == legs.size()) return;
        // The index is captured by value, because the parameter is gone by the time the completion
        // runs. The rest are locals of the test that outlive the stepping.
        Tween::Move(chained.transform(), legs[i], seconds).SetEase(Ease::Linear).OnComplete([&, i] {
            chainedLog.push_back("leg@" + std::to_string(s.world.frameCount()));
            next(i + 1);
        });
    };
    next(0);
    driver.StartRoutine(driver.Drive(legs, seconds));
    for (int frame = 0; frame < 60; ++frame) {
        s.world.Step();
        // Exact equality, with an assert so that the loop stops at the first frame where the two
        // part instead of failing on every later one.
        ASSERT_EQ(chained.transform().position(), awaited.transform().position()) << "frame " << frame;
    }
    EXPECT_EQ(awaited.transform().position(), Vec3(0, 0, 4));
    // Without the size check, two logs that both missed a leg would still compare equal.
    ASSERT_EQ(chainedLog.size(), legs.size());
    EXPECT_EQ(awaitedLog, chainedLog);
}

// Covers two ways for a routine not to come back: its tween was killed, or the routine itself was
// stopped while its tween ran on.
TEST(TweenTest, ARoutineAwaitingATweenThatNeverCompletesWaitsUntilItIsStopped) {
    Scene s;
    std::vector<std::string> log;
    auto& driver = s.item->AddComponent<LegDriver>();
    driver.log = &log;
    s.world.Step();
    RoutineHandle killed = driver.StartRoutine(driver.AwaitKilled());
    RoutineHandle stopped = driver.StartRoutine(driver.Drive({{1, 1, 1}}, 0.5f));
    driver.StopRoutine(stopped);  // its tween still completes, and must not bring it back
    // 60 frames, twice the play of the stopped routine's tween, so that tween's completion has
    // come and gone before the checks.
    s.Run(1.0f);
    EXPECT_TRUE(killed.running());
    EXPECT_FALSE(stopped.running());
    // Both routines write to this log, so one check shows that neither got past its await.
    EXPECT_TRUE(log.empty());
    // Destroying the owner ends the waiting routine. The handle can still be asked after the
    // component is gone.
    s.world.Destroy(*s.item);
    s.world.Step();
    EXPECT_FALSE(killed.running());
}

struct LoopCase {
    // Counts plays, not repeats, so 1 is a single run from start to end.
    int loops;
    LoopType type;
    float endX;
};

// A yoyo ends where its last play leads: an odd count ends at 10, an even count back at the start,
// 1. A restart ends at 10 whatever the count.
TEST(TweenTest, FiniteLoopsCompleteOnceOnTheirLastFrame) {
    const LoopCase cases[] = {
        {1, LoopType::Yoyo, 10}, {2, LoopType::Yoyo, 1}, {3, LoopType::Yoyo, 10}, {3, LoopType::Restart, 10}};
    for (const LoopCase& c : cases) {
        SCOPED_TRACE(testing::Message() << c.loops << (c.type == LoopType::Yoyo ? " yoyo" : " restart"));
        Scene s;
        int completions = 0;
        // Both begin outside the range from 1 to 10, so the first sample replaces them.
        float lowest = 100, highest = -100;
        Tween::LocalMoveX(s.t(), 10, 0.5f).SetEase(Ease::Linear).SetLoops(c.loops, c.type).OnComplete([&] {
            ++completions;
        });
        const int frames = c.loops * 30;
        // Stops one frame short of the end, so the completion can be tied to the single step made
        // after the loop.
        for (int f = 1; f < frames; ++f) {
            s.world.Step();
            lowest = std::min(lowest, s.t().localPosition().x);
            highest = std::max(highest, s.t().localPosition().x);
        }
        EXPECT_EQ(completions, 0);
        EXPECT_TRUE(Tween::IsTweening(s.t()));
        s.world.Step();
        EXPECT_EQ(completions, 1);
        EXPECT_EQ(s.t().localPosition().x, c.endX);
        // A frame moves the item 9 / 30 = 0.3. The first sample is therefore at 1.3 and the last
        // before a play's end at 9.7, which the two limits just let through.
        EXPECT_LT(lowest, 1.4f);
        EXPECT_GT(highest, 9.6f);
        s.Run(1);
        EXPECT_EQ(completions, 1);
    }
}

// A forever ping-pong turns at the end of each play, and a pass that covers several plays turns it once for
// each: an odd count leaves it on the other way.
TEST(TweenTest, PingPongForeverTurnsOncePerPlayAPassCovers) {
    Scene s;
    Tween::LocalMoveX(s.t(), 10, 0.25f).SetLoops(-1).SetEase(Ease::Linear);
    // Advanced directly rather than through world steps, because a step is one frame long and
    // could not cover several plays at once.
    auto& tweens = s.world.GetSystem<TweenSystem>();
    tweens.Advance(0);  // begins at x = 1
    const struct {
        float seconds;
        float x;  // a fifth of a play past the last turn: 1 + 9 * 0.2 on the way out, 1 + 9 * 0.8 back
    } passes[] = {{0.05f, 2.8f}, {0.75f, 8.2f}, {0.5f, 8.2f}, {0.25f, 2.8f}};
    for (const auto& p : passes) {
        // With plays of 0.25 seconds the running totals are 0.05, 0.8, 1.3 and 1.55 seconds, or
        // 0.2, 3.2, 5.2 and 6.2 plays. After 3 and 5 turns the item is on the way back, at 8.2.
        // After 0 and 6 turns it is on the way out, at 2.8.
        tweens.Advance(p.seconds);
        EXPECT_NEAR(s.t().localPosition().x, p.x, 1e-3f) << "after " << p.seconds << " s";
    }
}

TEST(TweenTest, PingPongForeverNeverCompletes) {
    Scene s;
    int completions = 0;
    float lowest = 100, highest = -100;
    TweenHandle h = Tween::LocalMoveX(s.t(), 10, 0.25f).SetLoops(-1).OnComplete([&] { ++completions; });
    // 600 frames are ten seconds, or 40 plays.
    for (int f = 0; f < 600; ++f) {
        s.world.Step();
        lowest = std::min(lowest, s.t().localPosition().x);
        highest = std::max(highest, s.t().localPosition().x);
    }
    EXPECT_EQ(completions, 0);
    EXPECT_TRUE(h.active());
    EXPECT_TRUE(Tween::IsTweening(s.t()));
    EXPECT_GE(lowest, 1.0f);  // back and forth between start and end, never beyond
    EXPECT_LE(highest, 10.0f);
    EXPECT_LT(lowest, 1.1f);
    EXPECT_GT(highest, 9.9f);
    // Kill gives back the number of tweens it ended. It is the only way this one stops while its
    // target lives.
    EXPECT_EQ(Tween::Kill(s.t()), 1);
    EXPECT_FALSE(Tween::IsTweening(s.t()));
    s.Run(1);
    EXPECT_EQ(completions, 0);
}

// --- kill and dead targets ---

enum class Act { KillTarget, KillHandle, KillInCompletion, DestroyTarget, DestroyParent, Deactivate };

struct KillCase {
    const char* name;
    float delay;
    // Zero means no step before the act, as for the case whose kill happens inside the completion.
    int actAfterFrames;
    Act act;
    bool completes;
    float x;  // NaN: the object is gone
};

// With a linear curve from 1 to 10, 30 of 60 frames leave x at 1 + 9 * 0.5 = 5.5, which is where a
// tween killed midway must leave the object. One killed during its delay leaves x at 1.
TEST(TweenTest, KillAndDeadTargets) {
    const KillCase cases[] = {
        {"kill during delay", 0.5f, 10, Act::KillTarget, false, 1},
        {"kill mid-run", 0, 30, Act::KillTarget, false, 5.5f},
        {"kill by handle mid-run", 0, 30, Act::KillHandle, false, 5.5f},
        {"kill in its own completion", 0, 0, Act::KillInCompletion, true, 10},
        {"target destroyed mid-run", 0, 30, Act::DestroyTarget, false, kNaN},
        {"target destroyed during delay", 0.5f, 10, Act::DestroyTarget, false, kNaN},
        {"parent destroyed mid-run", 0, 30, Act::DestroyParent, false, kNaN},
        {"target deactivated mid-run", 0, 30, Act::Deactivate, true, 10},
    };
    for (const KillCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // Turns false once the object is purged, so it can be tested at the end when the raw
        // pointer in the scene no longer can.
        Ref<Object> item(s.item);
        int completions = 0;
        // Starts at -1 so that a completion that never ran is not mistaken for a kill that found
        // nothing.
        int killedInCompletion = -1;
        TweenHandle h =
            Tween::LocalMoveX(s.t(), 10, 1).SetEase(Ease::Linear).SetDelay(c.delay).OnComplete([&] {
                ++completions;
                if (c.act == Act::KillInCompletion) killedInCompletion = Tween::Kill(s.t());
            });
        StepFrames(s.world, c.actAfterFrames);
        switch (c.act) {
            case Act::KillTarget:
                EXPECT_EQ(Tween::Kill(s.t()), 1);
                break;
            case Act::KillHandle:
                h.Kill();
                break;
            case Act::KillInCompletion:
                break;
            case Act::DestroyTarget:
                s.world.Destroy(*s.item);
                break;
            case Act::DestroyParent:
                s.world.Destroy(*s.parent);
                break;
            // An inactive object keeps its tweens: this one runs on to 10 and completes.
            case Act::Deactivate:
                s.item->SetActive(false);
                break;
        }
        // In the two cases left out the tween is still meant to be running at this point.
        if (c.act != Act::KillInCompletion && c.act != Act::Deactivate) {
            EXPECT_FALSE(h.active());
            EXPECT_FALSE(Tween::IsTweening(s.t()));  // the object is still readable until the purge
        }
        // 120 frames outlast the delay and the play, 90 frames at the longest, so a tween that
        // survived its kill would have completed.
        s.Run(2);
        EXPECT_EQ(completions, c.completes ? 1 : 0);
        if (c.act == Act::KillInCompletion) {
            // A tween no longer counts as live when its completion runs, so killing the target's
            // tweens from there finds none.
            EXPECT_EQ(killedInCompletion, 0);
        }
        if (std::isnan(c.x)) {
            EXPECT_FALSE(item);
        } else {
            ASSERT_TRUE(item);
            EXPECT_NEAR(item->transform().localPosition().x, c.x, 1e-4f);
        }
        EXPECT_EQ(s.live(), 0);
    }
}

// An object stays readable until the purge, but stops where it was marked: a tween of it that comes later in
// the same pass no longer moves it.
TEST(TweenTest, AnObjectMarkedForDestructionStopsMovingAtOnce) {
    Scene s;
    Vec3 marked{kNaN};
    // Made first, so it runs before the item's tween in each pass. Its completion marks the item
    // while that tween still has its turn to come.
    Tween::Move(s.parent->transform(), {0, 0, 0}, 0.5f).OnComplete([&] {
        // Taken in local space, because the parent's own move changes the item's world position.
        marked = s.t().localPosition();
        s.world.Destroy(*s.item);
    });
    Tween::LocalMoveX(s.t(), 10, 1).SetEase(Ease::Linear);
    auto& tweens = s.world.GetSystem<TweenSystem>();
    // Advancing the tweens alone leaves out the purge, so the item can still be read after it is
    // marked. The limit of 60 passes keeps the loop finite if the completion never comes, and the
    // assert below then reports it.
    for (int i = 0; i < 60 && std::isnan(marked.x); ++i) tweens.Advance(1.0f / 60);
    ASSERT_FALSE(std::isnan(marked.x));
    EXPECT_EQ(s.t().localPosition(), marked);
    tweens.Advance(1.0f / 60);
    EXPECT_EQ(s.t().localPosition(), marked);
}

struct DestroyCase {
    const char* name;
    // The completions made in here capture both parameters by reference. They refer to locals of
    // the loop that calls this, so they stay valid after the setup returns.
    std::function<void(Scene&, int& completions)> setup;
    int completions;
};

// Destroying an object ends every tween on it and its descendants, completions included, whoever destroys it.
TEST(TweenTest, DestroyedObjectsRunNoMoreTweens) {
    const DestroyCase cases[] = {
        {"first completion destroys the target under a second equal tween",
         [](Scene& s, int& n) {
             // The three tweens end in the same pass. The first completion marks the item, so the
             // other two must neither finish nor count: one completion, not three.
             Tween::LocalJump(s.t(), {0, 0, 0}, 1, 1, 0.5f).OnComplete([&] {
                 ++n;
                 s.world.Destroy(*s.item);
             });
             Tween::LocalRotate(s.t(), {0, 180, 0}, 0.5f).OnComplete([&] { ++n; });
             Tween::Scale(s.t(), 2, 0.5f).OnComplete([&] { ++n; });
         },
         1},
        {"completion kills the target's tweens and destroys it",
         [](Scene& s, int& n) {
             Tween::ShakePosition(s.t(), 0.5f, {0, 0.2f, 0}, 0, 0).SetLoops(-1).OnComplete([&] { ++n; });
             Tween::LocalMove(s.t(), {0, 0, 9}, 0.5f).OnComplete([&] {
                 ++n;
                 // Kills and then destroys, so the destruction finds tweens on the item that have
                 // already been ended. The count must still come to one.
                 Tween::Kill(s.t());
                 s.world.Destroy(*s.item);
             });
         },
         1},
        {"parent destroyed by its own tween's completion under a child's looping tweens",
         [](Scene& s, int& n) {
             // The child's tweens write through this pointer up to two seconds in, but the parent
             // goes after 0.25 seconds and takes the gauge with it. A tween left alive would write
             // into a destroyed component.
             Gauge* g = s.gauge;
             Tween::ShakePosition(s.t(), 0.3f, {0, 0.2f, 0}, 0, 0).SetLoops(-1).OnComplete([&] { ++n; });
             Tween::Float(
                 *g, g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 1, 2)
                 .OnComplete([&] { ++n; });
             // This form takes its target as the last argument. That ties the tween to the gauge's
             // life, although the value itself has no object.
             Tween::Value(
                 0, 1, 2, [g](float v) { g->fill = v; }, g)
                 .OnComplete([&] { ++n; });
             Tween::Move(s.parent->transform(), {0, 0, 0}, 0.25f).OnComplete([&] {
                 ++n;
                 s.world.Destroy(*s.parent);
             });
         },
         1},
        {"tweens made on an object already marked, one of them at once complete",
         [](Scene& s, int& n) {
             // Marked before the tweens are made. The zero duration one would complete in the very
             // next pass if making it on a marked object had any effect.
             s.world.Destroy(*s.item);
             Tween::LocalMove(s.t(), {0, 0, 9}, 0).OnComplete([&] { ++n; });
             Tween::Scale(s.t(), 2, 0.5f).OnComplete([&] { ++n; });
         },
         0},
        {"completion destroys another object whose tweens run later in the pass",
         [](Scene& s, int& n) {
             // Runs first in its pass. The item's move would end in that same pass and its delayed
             // turn is still midway, and neither may complete.
             Tween::Move(s.parent->transform(), {0, 0, 0}, 0.5f).OnComplete([&] {
                 ++n;
                 s.world.Destroy(*s.item);
             });
             Tween::LocalMove(s.t(), {0, 0, 0}, 0.5f).OnComplete([&] { ++n; });
             Tween::LocalRotate(s.t(), {0, 90, 0}, 1).SetDelay(0.2f).OnComplete([&] { ++n; });
         },
         1},
    };
    for (const DestroyCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        int completions = 0;
        c.setup(s, completions);
        // 180 frames, longer than the longest tween in the cases, so a completion that was only
        // late would be counted too.
        s.Run(3);
        EXPECT_EQ(completions, c.completions);
        EXPECT_EQ(s.live(), 0);
    }
}

struct IdentityCase {
    const char* name;
    int kill;  // 0: parent transform, 1: item transform, 2: gauge
    // Which of the three tweens should still be running after the kill, and so reach its end.
    bool parentRuns, itemRuns, gaugeRuns;
};

// Kill and query compare with the target the tween was made on, never its parent or a component beside it.
TEST(TweenTest, KillReachesOnlyTheSameTarget) {
    const IdentityCase cases[] = {
        {"kill the parent", 0, false, true, true},
        {"kill the item's transform", 1, true, false, true},
        {"kill the gauge", 2, true, true, false},
    };
    for (const IdentityCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        Gauge* g = s.gauge;
        // Three tweens with the same end and duration, so only the target tells them apart. Both
        // transforms move along the same axis.
        Tween::LocalMoveY(s.parent->transform(), 5, 1);
        Tween::LocalMoveY(s.t(), 5, 1);
        Tween::Float(
            *g, g, [g] { return g->fill; }, [g](float v) { g->fill = v; }, 5, 1);
        s.Run(0.5f);
        const int killed = c.kill == 0   ? Tween::Kill(s.parent->transform())
                           : c.kill == 1 ? Tween::Kill(s.t())
                                         : Tween::Kill(g);
        EXPECT_EQ(killed, 1);
        EXPECT_EQ(Tween::IsTweening(s.parent->transform()), c.parentRuns);
        EXPECT_EQ(Tween::IsTweening(s.t()), c.itemRuns);
        EXPECT_EQ(Tween::IsTweening(g), c.gaugeRuns);
        s.Run(1);
        // None of the three values starts at 5, so being exactly there means the tween ran to its
        // end. The killed one stays short of it.
        EXPECT_EQ(s.parent->transform().localPosition().y == 5, c.parentRuns);
        EXPECT_EQ(s.t().localPosition().y == 5, c.itemRuns);
        EXPECT_EQ(g->fill == 5, c.gaugeRuns);
    }
}

TEST(TweenTest, StaleHandlesReachNothing) {
    Scene s;
    // A handle that never had a tween reads as inactive, and killing it does nothing.
    TweenHandle none;
    EXPECT_FALSE(none.active());
    none.Kill();
    TweenHandle first = Tween::LocalMoveX(s.t(), 5, 0);
    s.world.Step();
    EXPECT_FALSE(first.active());
    int completions = 0;
    TweenHandle second = Tween::LocalMoveY(s.t(), 5, 0.5f);  // may take the first one's slot
    // If any of these calls reached the second tween, it would be delayed past the test, loop
    // forever, report a failure on completing, or be gone. The checks below need it to end once,
    // on time.
    first.SetDelay(10).SetLoops(-1).OnComplete([] { FAIL() << "a stale handle set a completion"; }).Kill();
    second.OnComplete([&] { ++completions; });
    EXPECT_TRUE(second.active());
    s.Run(1);
    EXPECT_EQ(completions, 1);
    // x comes from the first tween and y from the second.
    EXPECT_EQ(s.t().localPosition(), Vec3(5, 5, 3));
}

// --- writes and order ---

struct OrderCase {
    const char* name;
    bool oneFrameFirst;
    Vec3 afterFirstFrame;
};

// Both tweens write the same rotation in one pass, and the one made later writes last. With the
// one-frame turn made second, the frame ends at 40 degrees.
TEST(TweenTest, LaterTweenOnTheSamePropertyWinsTheFrame) {
    const OrderCase cases[] = {
        {"long, then one frame", false, {0, 40, 0}},
        // The long turn starts from where the one-frame turn left it.
        {"one frame, then long", true, {0, 40 + 50 * Evaluate(kDefaultEase, 1.0f / 60), 0}},
    };
    for (const OrderCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // Starts from wherever the rotation is at its first update: 10 degrees when made first, 40
        // when made second. In the second case one frame covers 1/60 of the play over the
        // remaining 50 degrees.
        auto longTurn = [&] { Tween::LocalRotate(s.t(), {0, 90, 0}, 1); };
        // Lasts exactly one frame, so it is over in the first pass and only the long turn writes
        // after that.
        auto oneFrame = [&] { Tween::LocalRotate(s.t(), {0, 40, 0}, s.world.deltaTime()); };
        if (c.oneFrameFirst) {
            oneFrame();
            longTurn();
        } else {
            longTurn();
            oneFrame();
        }
        s.world.Step();
        ExpectSameRotation(s.t().localRotation(), math::FromEuler(c.afterFirstFrame));
        s.Run(1);
        ExpectSameRotation(s.t().localRotation(), math::FromEuler({0, 90, 0}));
    }
}

TEST(TweenTest, WorldTweensIgnoreAMovingParentAndLocalTweensFollowIt) {
    Scene s;
    // The parent moves throughout the test, so a tween that held the wrong space would drift away
    // from its line.
    s.parent->AddComponent<Mover>();
    auto& other = s.world.CreateObject("other", s.parent);
    other.transform().SetLocalPosition({1, 2, 3});
    // Taken at the first tween pass, after the parent's first step.
    const Vec3 worldStart = s.t().position() + Vec3(0.1f, 0, 0);
    Tween::Move(s.t(), {0, 5, 20}, 1).SetEase(Ease::Linear);
    Tween::LocalMove(other.transform(), {0, 0, 5}, 1).SetEase(Ease::Linear);
    s.Run(0.5f);
    ExpectNear(s.t().position(), math::Lerp(worldStart, Vec3(0, 5, 20), 0.5f), 0.02f);
    // Halfway from (1, 2, 3) to (0, 0, 5), in the parent's space, however far the parent has gone.
    ExpectNear(other.transform().localPosition(), {0.5f, 1, 4}, 0.02f);
    s.Run(0.5f);
    ExpectNear(s.t().position(), {0, 5, 20});
    EXPECT_EQ(other.transform().localPosition(), Vec3(0, 0, 5));
    // The world place of the local tween is read against where the parent is now, not where it was
    // at the start.
    ExpectNear(other.transform().position(), s.parent->transform().TransformPoint({0, 0, 5}));
}

TEST(TweenTest, JumpRisesInCountArcsOfItsHeightOverTheLine) {
    Scene s;
    // The goal differs from the start only in x, so everything y gains over 2 is the lift of the
    // jump.
    Tween::LocalJump(s.t(), {5, 2, 3}, 2, 3, 1).SetEase(Ease::Linear);
    float highest = 0;
    int landings = 0;
    bool airborne = false;
    for (int f = 1; f < 60; ++f) {
        s.world.Step();
        const Vec3 p = s.t().localPosition();
        EXPECT_NEAR(p.z, 3, 1e-5f);
        const float lift = p.y - 2;
        EXPECT_GE(lift, -1e-4f);
        highest = std::max(highest, lift);
        // Counts a landing when the lift drops below 0.3 after having been above it. A threshold
        // is used because a frame need not fall exactly on the touchdown.
        if (airborne && lift < 0.3f) ++landings;
        airborne = lift >= 0.3f;
    }
    EXPECT_NEAR(highest, 2, 0.05f);
    // The third landing comes on the 60th frame, after this loop, so it is not in the count.
    EXPECT_EQ(landings, 2);  // touches down between the three arcs
    s.world.Step();
    EXPECT_EQ(s.t().localPosition(), Vec3(5, 2, 3));
}

TEST(TweenTest, RotationsTakeTheShortestWay) {
    Scene s;
    s.t().SetLocalEulerAngles({0, 170, 0});
    // From 170 to -170 is 20 degrees through 180, or 340 degrees through 0. Halfway is 180 by the
    // short way and 0 by the long one, so the middle tells them apart.
    Tween::LocalRotate(s.t(), {0, -170, 0}, 1).SetEase(Ease::Linear);
    s.Run(0.5f);
    EXPECT_NEAR(s.t().localEulerAngles().y, 180, 0.5f);  // through 180, not back through 0
}

// --- many tweens in one pass ---

// A rotated, offset parent with `count` child items in a row, each moved along x from 1 by its own tween.
struct Row {
    // Owns the parent and the items. The vector below only points at them.
    World world;
    Object* parent = nullptr;
    std::vector<Object*> items;

    explicit Row(int count) {
        world.BuildScene([&](World& w) {
            parent = &w.CreateObject("parent");
            parent->transform().SetPosition({10, 0, 0});
            parent->transform().SetLocalEulerAngles({0, 30, 0});
            for (int i = 0; i < count; ++i) {
                items.push_back(&w.CreateObject("item", parent));
                // The index is the item's z, and the ping-pong goals keep it, so no two items
                // share a start or a goal.
                items.back()->transform().SetLocalPosition({1, 0, static_cast<float>(i)});
            }
        });
        world.Step();
    }
    Transform& t(int i) { return items[static_cast<std::size_t>(i)]->transform(); }
    // Item i's ping-pong forever, world moves on odd items and local on even ones, a different play each.
    // The plays are sums of powers of two, exact however the compiler fuses the multiply and the add (the
    // web build's compiler fuses them where it folds constants and not where it does not).
    TweenHandle PingPong(int i, Ease ease) {
        // Runs from 0.3125 seconds for item 0 to 0.8125 for item 8, so neighbours in a block turn
        // at different frames.
        const float seconds = 0.3125f + 0.0625f * static_cast<float>(i);
        TweenHandle h = i % 2 ? Tween::Move(t(i), {5, 1, static_cast<float>(i)}, seconds)
                              : Tween::LocalMove(t(i), {10, 2, static_cast<float>(i)}, seconds);
        return h.SetEase(ease).SetLoops(-1);
    }
    // Reads the world position for local moves as well, so both kinds are compared in one space.
    Vec3 At(int i) { return t(i).position(); }
};

struct TogetherCase {
    const char* name;
    std::function<Ease(int)> ease;
};

// Tweens stepped in one pass, several at a time, give to the bit what each gives stepped alone: every curve,
// both ways of a ping-pong, world and local moves, blocks of the same curve and of mixed ones.
TEST(TweenTest, TweensSteppedTogetherMoveAsEachAlone) {
    constexpr int kItems = 9;  // two full blocks of four and one more
    // 50 frames are 0.83 seconds, just past the longest play of 0.8125, so every item turns at
    // least once.
    constexpr int kFrames = 50;
    // Wraps one curve as a function of the index, so the uniform cases and the mixed one share a
    // type.
    auto same = [](Ease e) { return [e](int) { return e; }; };
    const TogetherCase cases[] = {
        {"Linear", same(Ease::Linear)},
        {"InQuad", same(Ease::InQuad)},
        {"OutQuad", same(Ease::OutQuad)},
        {"InOutQuad", same(Ease::InOutQuad)},
        {"InCubic", same(Ease::InCubic)},
        {"OutCubic", same(Ease::OutCubic)},
        {"InOutCubic", same(Ease::InOutCubic)},
        {"OutBounce", same(Ease::OutBounce)},
        {"mixed", [](int i) { return static_cast<Ease>((i * 7) % kEaseCount); }},
    };
    for (const TogetherCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Indexed by frame, then by item.
        std::vector<std::vector<Vec3>> together(kFrames);
        {
            Row row(kItems);
            for (int i = 0; i < kItems; ++i) row.PingPong(i, c.ease(i));
            for (int f = 0; f < kFrames; ++f) {
                row.world.Step();
                for (int i = 0; i < kItems; ++i) together[f].push_back(row.At(i));
            }
        }
        for (int i = 0; i < kItems; ++i) {
            // The whole row is built again but gets only one tween, so the tween's company is the
            // only thing that differs between the two runs.
            Row row(kItems);
            row.PingPong(i, c.ease(i));
            for (int f = 0; f < kFrames; ++f) {
                row.world.Step();
                // Compared without a tolerance, because the claim is equality to the bit. The loop
                // leaves at the first differing frame, so one item gives one failure.
                if (together[f][i] != row.At(i)) {
                    ADD_FAILURE() << "item " << i << " frame " << f << ": " << together[f][i].x
                                  << " together, " << row.At(i).x << " alone";
                    break;
                }
            }
        }
    }
}

enum class InCompletion { KillLater, DestroyLater, StartMany };

struct CompletionCase {
    const char* name;
    InCompletion act;
};

// The first of eight tweens completes at the frame the others are halfway, and its completion acts on the
// tweens after it, in its own block of four and the next: killed or destroyed ones stop where they stand
// (they had not stepped yet), and a store grown by many new tweens leaves the rest stepping as before.
TEST(TweenTest, ACompletionActsOnTheTweensAfterItInTheSamePass) {
    const CompletionCase cases[] = {
        {"kills later tweens", InCompletion::KillLater},
        {"destroys later tweens' objects", InCompletion::DestroyLater},
        {"starts many tweens", InCompletion::StartMany},
    };
    constexpr int kItems = 8;
    const std::vector<int> acted = {1, 3, 5};  // in the first block and the next
    for (const CompletionCase& c : cases) {
        SCOPED_TRACE(c.name);
        Row row(kItems);
        // Tells which items have been purged, after which their pointers in the row must not be
        // used.
        std::vector<Ref<Object>> items(row.items.begin(), row.items.end());
        // Filled inside the completion. A NaN left here means that the completion did not run.
        std::vector<float> atCompletion(kItems, kNaN);
        int completions = 0;
        // Made before the others, so it runs first in the pass. It ends at frame 30, when the rest
        // have done half of their 60.
        Tween::LocalMoveY(row.t(0), 5, 0.5f).OnComplete([&] {
            // The later tweens have not stepped in this pass yet, so these are the values of frame
            // 29: 1 + 9 * 29 / 60 = 5.35.
            for (int i = 1; i < kItems; ++i) atCompletion[i] = row.t(i).localPosition().x;
            for (int i : acted) {
                if (c.act == InCompletion::KillLater) Tween::Kill(row.t(i));
                if (c.act == InCompletion::DestroyLater) row.world.Destroy(*row.items[i]);
            }
            // The new tweens move y, not x, so they cannot disturb the values compared below. They
            // last 15 frames and are gone before the final count.
            if (c.act == InCompletion::StartMany)
                for (int n = 0; n < 200; ++n) Tween::LocalMoveY(row.t(n % kItems), 3, 0.25f);
        });
        for (int i = 1; i < kItems; ++i)
            Tween::LocalMoveX(row.t(i), 10, 1).SetEase(Ease::Linear).OnComplete([&] { ++completions; });
        // True for the items whose tweens must have ended early. Starting many tweens stops none.
        auto stops = [&](int i) {
            return c.act != InCompletion::StartMany &&
                   std::find(acted.begin(), acted.end(), i) != acted.end();
        };
        StepFrames(row.world, 30);  // the first completes in the last of these
        ASSERT_FALSE(std::isnan(atCompletion[1]));
        for (int i = 1; i < kItems; ++i) {
            if (stops(i) && c.act == InCompletion::DestroyLater) {
                EXPECT_FALSE(items[i]) << i;  // purged at the end of that frame
            } else if (stops(i)) {
                EXPECT_EQ(row.t(i).localPosition().x, atCompletion[i]) << i;
            } else {
                // The tweens that were spared must still take their own step in the same pass,
                // after the completion has run.
                EXPECT_GT(row.t(i).localPosition().x, atCompletion[i]) << i;
            }
        }
        // Brings the total to 70 frames, ten more than the surviving tweens need.
        StepFrames(row.world, 40);
        const int stoppedCount = c.act == InCompletion::StartMany ? 0 : static_cast<int>(acted.size());
        // Seven tweens follow the first one: four complete when three are stopped, and all seven
        // otherwise.
        EXPECT_EQ(completions, kItems - 1 - stoppedCount);
        for (int i = 1; i < kItems; ++i) {
            // The pointer of a purged item dangles, so it has to be skipped before its transform
            // is read.
            if (!items[i]) continue;
            EXPECT_EQ(row.t(i).localPosition().x, stops(i) ? atCompletion[i] : 10.0f) << i;
        }
        EXPECT_EQ(row.world.GetSystem<TweenSystem>().liveCount(), 0);
    }
}

// Ended tweens leave the store between passes and the later ones move down: their handles still reach them,
// and only them.
TEST(TweenTest, HandlesReachTheirTweensAfterEarlierOnesLeave) {
    constexpr int kItems = 7;
    Row row(kItems);
    std::vector<TweenHandle> h;
    int completions = 0;
    for (int i = 0; i < kItems; ++i)
        h.push_back(Tween::LocalMoveX(row.t(i), 10, 1).OnComplete([&] { ++completions; }));
    row.world.Step();
    // Removing the tweens at 0 and 2 moves the one at 1 down by one place and those from 3 on by
    // two. The calls after the next pass therefore work only if a handle follows its tween.
    h[0].Kill();
    h[2].Kill();
    row.world.Step();  // the pass drops both; the rest move down
    h[4].Kill();
    // Changes the curve while the tween runs. The position then follows from the new curve and the
    // time elapsed, so half the play gives 1 + 9 * 0.5 = 5.5 with no trace of the old curve.
    h[5].SetEase(Ease::Linear);
    StepFrames(row.world, 28);  // half of each play
    EXPECT_NEAR(row.t(5).localPosition().x, 5.5f, 1e-4f);
    // The neighbour keeps the default curve, so a handle that reached one tween too far would show
    // here.
    EXPECT_NEAR(row.t(6).localPosition().x, 1 + 9 * Evaluate(kDefaultEase, 0.5f), 1e-4f);
    const float killedAt = row.t(4).localPosition().x;
    StepFrames(row.world, 40);
    // Seven tweens less the three killed.
    EXPECT_EQ(completions, 4);
    for (int i : {1, 3, 5, 6}) EXPECT_EQ(row.t(i).localPosition().x, 10.0f) << i;
    EXPECT_EQ(row.t(4).localPosition().x, killedAt);
    EXPECT_LT(killedAt, 10.0f);
    EXPECT_FALSE(h[4].active());
    EXPECT_EQ(row.world.GetSystem<TweenSystem>().liveCount(), 0);
}

// --- punch and shake shapes ---

enum class Shape { Punch, ShakePosition, ShakeScale };

struct ShapeCase {
    const char* name;
    Shape shape;
    Vec3 strength;
    // Zero gives a single swing out and back, as the cases with one swing and one bob expect.
    int vibrato;
    float parameter;  // elasticity for punches, randomness for shakes
    bool fadeOut;
    bool neverPassesStart;  // every offset lies on the strength's side
    bool staysOnAxis;       // offsets only along the strength
};

TEST(TweenTest, PunchAndShakeStayWithinStrengthAndEndAtTheStart) {
    const ShapeCase cases[] = {
        {"punch", Shape::Punch, Vec3(0.4f), 10, 1, true, false, true},
        {"punch, one swing", Shape::Punch, {0, 0.2f, 0}, 0, 0, true, true, true},
        {"punch, no elasticity", Shape::Punch, Vec3(1), 10, 0, true, true, true},
        {"shake position on its axis", Shape::ShakePosition, {0, 0.3f, 0}, 10, 0, true, false, true},
        {"shake position, one bob", Shape::ShakePosition, {0, 0.3f, 0}, 0, 0, true, true, true},
        {"shake position, random", Shape::ShakePosition, Vec3(1), 10, 90, true, false, false},
        {"shake scale, random, no fade", Shape::ShakeScale, Vec3(1), 10, 90, false, false, false},
    };
    for (const ShapeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        // Read before the tween is made, since the offsets and the final check are measured from
        // it.
        const Vec3 start = c.shape == Shape::ShakePosition ? s.t().localPosition() : s.t().localScale();
        auto value = [&] {
            return c.shape == Shape::ShakePosition ? s.t().localPosition() : s.t().localScale();
        };
        const float duration = 1;
        if (c.shape == Shape::Punch)
            Tween::PunchScale(s.t(), c.strength, duration, c.vibrato, c.parameter).SetEase(Ease::Linear);
        else if (c.shape == Shape::ShakePosition)
            Tween::ShakePosition(s.t(), duration, c.strength, c.vibrato, c.parameter, c.fadeOut)
                .SetEase(Ease::Linear);
        else
            Tween::ShakeScale(s.t(), duration, c.strength, c.vibrato, c.parameter, c.fadeOut)
                .SetEase(Ease::Linear);

        // The strength must not be zero, or this direction would be NaN. None of the cases has a
        // zero strength.
        const Vec3 axis = glm::normalize(c.strength);
        float furthest = 0, lowest = 0;
        bool first = true;
        // Samples the 59 frames before the end. The 60th comes after the loop and is checked
        // separately.
        for (int f = 1; f < 60; ++f) {
            s.world.Step();
            const Vec3 offset = value() - start;
            // The bound is per axis, with a small slack for rounding. An axis with no strength
            // must therefore stay practically still.
            for (int i = 0; i < 3; ++i)
                EXPECT_LE(std::abs(offset[i]), std::abs(c.strength[i]) * 1.001f + 1e-5f);
            // The signed part of the offset along the strength. It goes negative when the value
            // swings past its start.
            const float along = glm::dot(offset, axis);
            if (first && c.shape == Shape::Punch) {
                EXPECT_GT(along, 0);  // the first swing goes with the strength
            }
            first = false;
            // Taking out the part along the strength must leave nothing, which holds the motion to
            // that line.
            if (c.staysOnAxis) ExpectNear(offset, axis * along, 1e-5f);
            furthest = std::max(furthest, glm::length(offset));
            lowest = std::min(lowest, along);
        }
        // Guards against a tween that passes the limits by hardly moving. For a punch of 0.4 on
        // each axis the length is 0.69, so an offset over 0.35 is needed. The random shakes need
        // only a quarter of their strength's length.
        EXPECT_GT(furthest, 0.5f * glm::length(c.strength) * (c.staysOnAxis ? 1.0f : 0.5f));
        if (c.neverPassesStart) {
            EXPECT_GE(lowest, -1e-5f);
        } else if (c.staysOnAxis) {
            // A case on its axis that may pass the start must really do so, or the swing back
            // would go untested.
            EXPECT_LT(lowest, 0);
        }
        s.world.Step();
        // Exact equality: the last frame puts the start value back rather than a nearly faded
        // offset.
        EXPECT_EQ(value(), start);
    }
}

// --- capacity ---

TEST(TweenTest, ReservationGrowsWhenExceededAndSaysSoOnce) {
    Scene s;
    // Has to exist before the store grows, or the note about it would not be captured.
    LogCapture log;
    // Twelve tweens at once are more than the four reserved here, so the first round forces the
    // store to grow.
    Tween::Reserve(4, 2);
    int completions = 0;
    // The second round makes as many tweens again and finds the store already large enough, so it
    // must add no second note.
    for (int round = 0; round < 2; ++round) {
        // With no setter there is nothing to write, yet the tween still takes its time and
        // completes.
        for (int i = 0; i < 12; ++i) Tween::Value(0, 1, 0.1f, nullptr).OnComplete([&] { ++completions; });
        EXPECT_EQ(s.live(), 12);
        s.Run(0.2f);
    }
    EXPECT_EQ(completions, 24);
    int growthNotes = 0;
    // Adds one for each captured line that contains the word, as a true comparison counts as 1.
    for (const auto& line : log.logs) growthNotes += line.find("reserved") != std::string::npos;
    EXPECT_EQ(growthNotes, 1);
    EXPECT_TRUE(log.errors.empty());
}

}  // namespace
}  // namespace eng::test
