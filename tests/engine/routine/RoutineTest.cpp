/*
 * Checks frame by frame when routines resume, in what order, and what stops them. Runner's
 * routines write a line such as "end@31" at each step, and a test starts one, steps the world and
 * compares the whole log with the expected lines. Starting a routine runs it at once up to its
 * first wait, so lines tagged with the starting frame come from the start itself. Expected frame
 * numbers count from the world's first step, and waits in seconds are worked out at 60 frames a
 * second. Handles tell whether a routine still runs, which covers stops that leave no line in the
 * log.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/tween/Tween.h"

namespace eng::test {
namespace {

using Log = std::vector<std::string>;

// Owns routines for the tests; each routine logs its steps with the frame number.
class Runner : public Behaviour<Runner> {
public:
    // Not owned. The test must set it before a routine starts, since Note writes through it
    // unchecked.
    Log* log = nullptr;
    // Read by the conditions in Until and StoppedByItsCondition; tests flip it between steps to
    // decide the frame in which a wait ends.
    bool flag = false;
    void Note(const std::string& s) { log->push_back(s + "@" + std::to_string(world().frameCount())); }

    Routine Seconds(double s) {
        Note("begin");
        co_await WaitSeconds(s);
        Note("end");
    }
    Routine Real(double s) {
        co_await WaitRealSeconds(s);
        Note("real");
    }
    // The second end-of-frame wait begins during an end of frame, so it cannot end in that same
    // one and runs on to the next frame's.
    Routine Frames() {
        co_await NextFrame();
        Note("next");
        co_await WaitEndOfFrame();
        Note("eof");
        co_await WaitEndOfFrame();
        Note("eof2");
    }
    Routine Until() {
        co_await WaitUntil([this] { return flag; });
        Note("until");
        co_await WaitWhile([this] { return flag; });
        Note("while");
    }
    // The co_return is what makes this a coroutine; without a co_ keyword in the body the call
    // would not produce a Routine that has a body to run.
    Routine Immediate() {
        Note("now");
        co_return;
    }
    // The name is taken by value because the routine outlives the call: a reference to the
    // caller's temporary string would dangle after the first wait. Each note comes before its
    // wait, so three rounds starting in frame 2 note in frames 2, 3 and 4, and the routine itself
    // ends one frame later.
    Routine Repeat(std::string name, double firstWait, int times) {
        co_await WaitSeconds(firstWait);
        for (int i = 0; i < times; ++i) {
            Note(name);
            co_await NextFrame();
        }
    }
    Routine Named(std::string name) {
        co_await NextFrame();
        Note(name);
    }
    // Awaits `depth` routines inside each other; the innermost waits `frames` frames (none: it ends at once).
    Routine Nested(int depth, int frames) {
        Note("in" + std::to_string(depth));
        if (depth > 0)
            co_await Nested(depth - 1, frames);
        else
            for (int i = 0; i < frames; ++i) co_await NextFrame();
        Note("out" + std::to_string(depth));
    }
    Routine AwaitsTwice() {
        auto first = Nested(0, 1);
        co_await first;
        co_await Nested(0, 0);
        co_await NextFrame();
        Note("done");
    }
    // Logs when its frame goes.
    struct Guard {
        Runner* runner;
        ~Guard() { runner->Note("released"); }
    };
    Routine Holds() {
        Guard guard{this};
        co_await WaitSeconds(10);
    }
    Routine StoppedByItsCondition(RoutineHandle* self) {
        // The condition is first checked inside StartRoutine, before the caller's handle has been
        // assigned. The flag is still false then, so the check returns before it reads the handle.
        // Later it stops its own routine and still answers true, which must not let the body go
        // on.
        auto wait = WaitUntil([&] {
            if (!flag) return false;
            StopRoutine(*self);
            return true;
        });
        co_await wait;
        Note("never");
    }
    Routine StartsAnother() {
        StartRoutine(Named("inner"));
        // Two frames, while the inner routine waits for one. The different lengths show whether
        // this wait was registered for the outer routine after the nested start returned.
        co_await WaitSeconds(2.0 / 60);
        Note("outer");
    }
    // Started with no handle kept: disabling its component stops it and lets go of everything else that
    // knew it, in the middle of its slice.
    Routine DisablesItsComponentThenAwaitsATween() {
        co_await NextFrame();
        SetEnabled(false);
        co_await Tween::MoveX(transform(), 1, 0.1f);
        Note("never");
    }
    Routine StopsItself(RoutineHandle* self) {
        // This wait lets StartRoutine return and the caller store the handle, so that self names
        // this routine when it is stopped below.
        co_await NextFrame();
        Note("a");
        StopRoutine(*self);
        Note("b");  // the slice runs to its end
        co_await NextFrame();
        Note("never");
    }
};

// Starts a routine on the runner from its per-frame update, once, in the frame given: before that frame's
// routine phase.
class UpdateStarter : public Behaviour<UpdateStarter> {
public:
    Runner* runner = nullptr;
    std::uint64_t frame = 0;
    std::function<void(Runner&)> start;
    void OnUpdate() override {
        // Testing for equality makes the start happen in one frame only. Runner, frame and start
        // must all be set before that frame, as nothing here checks them.
        if (world().frameCount() == frame) start(*runner);
    }
};

// Gives each test a fresh world holding one Runner and leaves it at frame 1, the base for the
// frame numbers in the expected logs. The world owns the runner; the pointer is borrowed and must
// not be used once its object has been destroyed.
class RoutineTest : public ::testing::Test {
protected:
    void SetUp() override {
        world.BuildScene([&](World& w) {
            runner = &w.CreateObject("runner").AddComponent<Runner>();
            runner->log = &log;
        });
        world.Step();  // frame 1
    }
    World world;
    Runner* runner = nullptr;
    Log log;
};

TEST_F(RoutineTest, RunsAtOnceUpToItsFirstWait) {
    RoutineHandle h = runner->StartRoutine(runner->Seconds(0.5));
    EXPECT_EQ(log, Log{"begin@1"});
    EXPECT_TRUE(h.running());
    RoutineHandle done = runner->StartRoutine(runner->Immediate());
    EXPECT_FALSE(done.running());  // finished inside the start
}

TEST_F(RoutineTest, WaitKinds) {
    struct Case {
        const char* name;
        double seconds;
        const char* expected;
    };
    // 0.5 s at 60 fps: 30 frames after frame 1; 0 s still waits for the next frame.
    for (Case c :
         {Case{"half", 0.5, "end@31"}, Case{"zero", 0.0, "end@2"}, Case{"negative", -1.0, "end@2"}}) {
        log.clear();
        // A new world for each case starts the frame count over, so the expected frames don't
        // depend on the cases before.
        World w;
        Runner* r = nullptr;
        w.BuildScene([&](World& ww) {
            r = &ww.CreateObject("r").AddComponent<Runner>();
            r->log = &log;
        });
        w.Step();
        r->StartRoutine(r->Seconds(c.seconds));
        StepFrames(w, 40);
        ASSERT_EQ(log.size(), 2u) << c.name;
        EXPECT_EQ(log[1], c.expected) << c.name;
    }
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    world.timeScale = 0.0;
    // 0.1 s is 6 frames at 60 a second, so a wait begun in frame 1 ends in frame 7 although scaled
    // time stands still.
    runner->StartRoutine(runner->Real(0.1));
    StepFrames(world, 7);
    EXPECT_EQ(log, Log{"real@7"});
}

TEST_F(RoutineTest, FramesAndEndsOfFrames) {
    runner->StartRoutine(runner->Frames());
    StepFrames(world, 3);
    // next frame's routine phase, then that frame's end, then the end of the following frame
    EXPECT_EQ(log, (Log{"next@2", "eof@2", "eof2@3"}));
}

TEST_F(RoutineTest, ConditionsArePolledEachFrameAndAHoldingConditionGoesOnAtOnce) {
    runner->StartRoutine(runner->Until());
    StepFrames(world, 2);
    EXPECT_TRUE(log.empty());
    runner->flag = true;
    world.Step();
    EXPECT_EQ(log, Log{"until@4"});
    runner->flag = false;
    world.Step();
    EXPECT_EQ(log, (Log{"until@4", "while@5"}));
    log.clear();
    // With the flag already set, WaitUntil does not suspend and "until" is noted inside the start,
    // still in frame 5. The WaitWhile after it does suspend, so no "while" follows.
    runner->flag = true;
    runner->StartRoutine(runner->Until());
    EXPECT_EQ(log, Log{"until@5"});
}

TEST_F(RoutineTest, ResumeInTheOrderTheWaitsBegan) {
    for (const char* n : {"first", "second", "third"}) runner->StartRoutine(runner->Named(n));
    world.Step();
    EXPECT_EQ(log, (Log{"first@2", "second@2", "third@2"}));
}

TEST_F(RoutineTest, AWaitBegunEarlierInAFrameIsNotOverInThatFramesRoutinePhase) {
    struct Case {
        const char* name;
        std::function<void(Runner&)> start;
        Log expected;
    };
    const Case cases[] = {
        {"next frame", [](Runner& r) { r.StartRoutine(r.Named("next")); }, {"next@3"}},
        {"no seconds", [](Runner& r) { r.StartRoutine(r.Seconds(0)); }, {"begin@2", "end@3"}},
        {"a condition that holds once begun",
         [](Runner& r) {
             // The flag is set only after the start, so the first check fails and a wait begins.
             // The condition holds by the time frame 2 reaches its routine phase, yet it counts
             // only from frame 3.
             r.StartRoutine(r.Until());
             r.flag = true;
         },
         {"until@3"}},
    };
    for (const Case& c : cases) {
        Log caseLog;
        World w;
        Runner* r = nullptr;
        w.BuildScene([&](World& ww) {
            auto& object = ww.CreateObject("r");
            r = &object.AddComponent<Runner>();
            r->log = &caseLog;
            auto& starter = object.AddComponent<UpdateStarter>();
            starter.runner = r;
            starter.frame = 2;
            starter.start = c.start;
        });
        // A routine already waiting keeps the list busy in the frame the new wait begins.
        r->StartRoutine(r->Repeat("old", 0, 3));
        StepFrames(w, 3);
        std::erase_if(caseLog, [](const std::string& line) { return line.starts_with("old"); });
        EXPECT_EQ(caseLog, c.expected) << c.name;
    }
}

TEST_F(RoutineTest, AnAwaitedRoutineRunsInPlaceAndTheAwaitingOneGoesOnInTheSliceItEnds) {
    struct Case {
        const char* name;
        int depth;
        int frames;
        Log expected;
    };
    const Case cases[] = {
        {"ends at once", 1, 0, {"in1@1", "in0@1", "out0@1", "out1@1"}},
        {"waits two frames", 1, 2, {"in1@1", "in0@1", "out0@3", "out1@3"}},
        {"two deep", 2, 1, {"in2@1", "in1@1", "in0@1", "out0@2", "out1@2", "out2@2"}},
    };
    for (const Case& c : cases) {
        Log caseLog;
        World w;
        Runner* r = nullptr;
        w.BuildScene([&](World& ww) {
            r = &ww.CreateObject("r").AddComponent<Runner>();
            r->log = &caseLog;
        });
        w.Step();
        RoutineHandle h = r->StartRoutine(r->Nested(c.depth, c.frames));
        // When the innermost routine waits for no frame, the whole chain unwinds inside
        // StartRoutine and the handle is already finished.
        EXPECT_EQ(h.running(), c.frames > 0) << c.name;
        StepFrames(w, 4);
        EXPECT_EQ(caseLog, c.expected) << c.name;
        EXPECT_FALSE(h.running()) << c.name;
    }
    // Awaiting one after another, a named one first: each hands back in the slice it ends.
    runner->StartRoutine(runner->AwaitsTwice());
    StepFrames(world, 3);
    EXPECT_EQ(log, (Log{"in0@1", "out0@2", "in0@2", "out0@2", "done@3"}));
}

TEST_F(RoutineTest, StoppingTheAwaitingRoutineEndsTheAwaitedOneToo) {
    RoutineHandle stopped = runner->StartRoutine(runner->Nested(2, 5));
    world.Step();
    runner->StopRoutine(stopped);
    EXPECT_FALSE(stopped.running());
    RoutineHandle destroyed = runner->StartRoutine(runner->Nested(1, 5));
    world.Destroy(runner->gameObject());
    StepFrames(world, 10);
    EXPECT_FALSE(destroyed.running());
    // Left alone, the innermost routines would have finished their five waits in frames 6 and 7,
    // well within the steps taken, so an "out" line would betray one that lived on.
    for (auto& line : log) EXPECT_EQ(line.find("out"), std::string::npos) << line;
}

TEST_F(RoutineTest, AWaitNotOverYetKeepsItsPlaceBeforeWaitsBegunLater) {
    runner->StartRoutine(runner->Repeat("a", 0, 3));
    RoutineHandle stopped = runner->StartRoutine(runner->Repeat("x", 1, 3));
    runner->StartRoutine(runner->Repeat("s", 2.0 / 60, 3));  // over at frame 3
    runner->StartRoutine(runner->Repeat("c", 0, 3));
    runner->StopRoutine(stopped);
    StepFrames(world, 5);
    // In frame 2 "s" is still waiting; "a" and "c" note and begin new waits, which queue behind
    // it. From frame 3 the order is therefore s, a, c, although "a" was started first. "s" began
    // noting one frame later, so its third note stands alone in frame 5.
    EXPECT_EQ(log, (Log{"a@2", "c@2", "s@3", "a@3", "c@3", "s@4", "a@4", "c@4", "s@5"}));
}

TEST_F(RoutineTest, StoppingRulesAndOwnership) {
    RoutineHandle h = runner->StartRoutine(runner->Seconds(0.1));
    runner->StopRoutine(h);
    EXPECT_FALSE(h.running());
    runner->StopRoutine(h);  // again: nothing
    RoutineHandle empty;
    runner->StopRoutine(empty);

    RoutineHandle self;
    self = runner->StartRoutine(runner->StopsItself(&self));
    world.Step();
    EXPECT_EQ(log, (Log{"begin@1", "a@2", "b@2"}));
    EXPECT_FALSE(self.running());

    RoutineHandle onDisable = runner->StartRoutine(runner->Seconds(0.1));
    runner->SetEnabled(false);
    EXPECT_FALSE(onDisable.running());
    // Captures from here on, so that the single error counted below is the one from starting a
    // routine on a disabled component.
    LogCapture capture;
    RoutineHandle refused = runner->StartRoutine(runner->Seconds(0.1));
    EXPECT_FALSE(refused.running());
    EXPECT_EQ(capture.errors.size(), 1u);
    runner->SetEnabled(true);

    RoutineHandle onHide = runner->StartRoutine(runner->Seconds(0.1));
    runner->gameObject().SetActive(false);
    EXPECT_FALSE(onHide.running());
    runner->gameObject().SetActive(true);

    RoutineHandle onDestroy = runner->StartRoutine(runner->Seconds(0.1));
    world.Destroy(runner->gameObject());
    EXPECT_FALSE(onDestroy.running());
    // A 0.1 s wait takes 6 frames, so 20 steps would bring out the "end" of a routine that had
    // survived its stop.
    StepFrames(world, 20);
    for (auto& line : log) EXPECT_EQ(line.find("end"), std::string::npos) << line;
    for (auto& line : log) EXPECT_EQ(line.find("never"), std::string::npos) << line;
}

TEST_F(RoutineTest, AStoppedRoutineLosesItsFrameAtOnceAndItsPlaceInTheQueueNamesNoOther) {
    RoutineHandle held = runner->StartRoutine(runner->Holds());
    runner->StopRoutine(held);
    EXPECT_EQ(log, Log{"released@1"});

    // A routine like the stopped one, started after it, resumes once a frame, in its own turn.
    RoutineHandle first = runner->StartRoutine(runner->Repeat("a", 0, 5));
    world.Step();
    runner->StopRoutine(first);
    // Started in frame 2, right after "a" was stopped while waiting. If the entry "a" left in the
    // queue could resume "b", "b" would note twice in a frame and use up its two rounds early.
    runner->StartRoutine(runner->Repeat("b", 0, 2));
    StepFrames(world, 3);
    EXPECT_EQ(log, (Log{"released@1", "a@2", "b@3", "b@4"}));
}

TEST_F(RoutineTest, AConditionThatStopsItsRoutineEndsIt) {
    RoutineHandle self;
    self = runner->StartRoutine(runner->StoppedByItsCondition(&self));
    world.Step();
    runner->flag = true;
    StepFrames(world, 2);
    EXPECT_FALSE(self.running());
    EXPECT_TRUE(log.empty());
}

TEST_F(RoutineTest, ARoutineStoppedInItsSliceMayStillAwaitATweenThere) {
    runner->StartRoutine(runner->DisablesItsComponentThenAwaitsATween());
    // Goes well past the 0.1 s tween, so its completion would have had time to resume the stopped
    // routine and note "never".
    StepFrames(world, 12);
    EXPECT_TRUE(log.empty());
    EXPECT_EQ(world.routines().waitingCount(), 0u);
}

TEST_F(RoutineTest, ARoutineStartedInsideAnotherLeavesTheOuterOnesWaitToIt) {
    runner->StartRoutine(runner->StartsAnother());
    StepFrames(world, 3);
    EXPECT_EQ(log, (Log{"inner@2", "outer@3"}));
}

}  // namespace
}  // namespace eng::test
