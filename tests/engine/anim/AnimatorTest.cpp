/*
 * Builds small state machines in code, steps a world at 1/60 s and checks which state the animator
 * is in, how far its clip has run, which events arrive and which warnings are logged. In most
 * tests Build puts an Animator and an EventLog on one object and hands the animator to the test's
 * callback, which adds parameters, states, transitions and events in code. The state added first
 * is the one the animator starts in. A test then sets parameters, steps some frames and reads the
 * result, because transitions and events happen during a step and not inside the setters.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/EngineTestSupport.h"
#include "engine/anim/Animator.h"

namespace eng::test {
namespace {

using Kind = AnimatorParameterKind;
using Cond = AnimatorCondition;

// Records the animation events it handles (all of them, or only those named in `only`).
class EventLog : public Behaviour<EventLog> {
public:
    std::vector<std::string> only;
    // Runs after the entry is stored, so a handler that hides its own object still leaves the
    // event counted.
    std::function<void(EventLog&, std::string_view)> onEvent;
    struct Entry {
        std::string name;
        int argument;
        // Game time in seconds at arrival, which tests compare with the time at which they set a
        // trigger.
        double time;
    };
    std::vector<Entry> got;

    // The result decides where the event goes next: false means this receiver did not take it, and
    // the next one on the same object is offered it. A refused event leaves no entry in the list,
    // so the list shows what was handled and not what was offered.
    bool OnAnimationEvent(std::string_view name, int argument) override {
        if (!only.empty() && std::find(only.begin(), only.end(), name) == only.end()) return false;
        got.push_back({std::string(name), argument, world().time()});
        if (onEvent) onEvent(*this, name);
        return true;
    }
    int Count(std::string_view name) const {
        return static_cast<int>(
            std::count_if(got.begin(), got.end(), [&](auto& e) { return e.name == name; }));
    }
};

// One world step in seconds. Tolerances below are multiples of it, since a state change or an
// event can only show at a step, not between two.
constexpr double kFrame = 1.0 / 60.0;

class AnimatorTest : public ::testing::Test {
protected:
    // An animator on "model" with an event receiver; `author` adds the content.
    void Build(const std::function<void(Animator&)>& author) {
        // Both components are added before the callback runs, so an EventLog that the callback
        // adds to the same object comes second in the order in which events are offered.
        world.BuildScene([&](World& w) {
            auto& model = w.CreateObject("model");
            anim = &model.AddComponent<Animator>();
            log = &model.AddComponent<EventLog>();
            author(*anim);
        });
    }
    // Steps until the state is no longer `state`; returns the game time it changed at (or -1).
    double TimeLeaving(const std::string& state, int maxFrames = 300) {
        for (int i = 0; i < maxFrames; ++i) {
            world.Step();
            if (anim->currentState() != state) return world.time();
        }
        return -1;
    }
    World world;
    // Set by Build and owned by the world's object, so they are null before it and in tests that
    // make their own animators.
    Animator* anim = nullptr;
    EventLog* log = nullptr;
};

TEST_F(AnimatorTest, ParametersByKindAndUnknownNamesWarnOnceAndChangeNothing) {
    Build([](Animator& a) {
        a.AddParameter("speed", Kind::Float);
        a.AddParameter("random", Kind::Int, 2);
        a.AddParameter("walking", Kind::Bool);
        a.AddParameter("busted", Kind::Trigger);
    });
    EXPECT_EQ(anim->GetInt("random"), 2);
    anim->SetFloat("speed", 3.5f);
    anim->SetInt("random", 3);
    anim->SetBool("walking", true);
    anim->SetTrigger("busted");
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 3.5f);
    EXPECT_EQ(anim->GetInt("random"), 3);
    EXPECT_TRUE(anim->GetBool("walking"));
    // A trigger reads as true through GetBool while it is waiting to be used.
    EXPECT_TRUE(anim->GetBool("busted"));
    anim->ResetTrigger("busted");
    EXPECT_FALSE(anim->GetBool("busted"));

    // The capture starts after the valid calls, so it counts these four alone. They give three
    // warnings: the repeated "Speed" is reported once, the int written to a float once, and the
    // trigger set on a bool once. The refused write of 7 must leave the speed at 3.5.
    LogCapture logs;
    anim->SetFloat("Speed", 1.0f);  // names are case-sensitive
    anim->SetFloat("Speed", 1.0f);
    anim->SetInt("speed", 7);  // declared as a float
    anim->SetTrigger("walking");
    EXPECT_EQ(logs.warnings.size(), 3u);
    EXPECT_FLOAT_EQ(anim->GetFloat("speed"), 3.5f);
    EXPECT_TRUE(anim->GetBool("walking"));
    EXPECT_FALSE(anim->HasParameter("Speed"));
}

TEST_F(AnimatorTest, ATriggerWaitsUntilOneTransitionConsumesIt) {
    Build([](Animator& a) {
        a.AddParameter("go", Kind::Trigger);
        a.AddParameter("ready", Kind::Bool);
        a.AddState("Idle", 1, true);
        a.AddState("A", 1, true);
        a.AddState("B", 1, true);
        // Both conditions must hold together. While "ready" is false the transition is not taken,
        // and a transition that is not taken must leave the trigger set.
        a.AddTransition("Idle", "A", {Cond::Trigger("go"), Cond::Bool("ready", true)});
        // Waits on the same trigger, so if the first transition did not use it up, the ten frames
        // after "ready" would carry the animator on to B.
        a.AddTransition("A", "B", {Cond::Trigger("go")});
    });
    anim->SetTrigger("go");
    StepFrames(world, 10);
    EXPECT_EQ(anim->currentState(), "Idle");  // "ready" does not hold yet
    EXPECT_TRUE(anim->GetBool("go"));
    anim->SetBool("ready", true);
    StepFrames(world, 10);
    EXPECT_EQ(anim->currentState(), "A");  // not on to B: the trigger went with the first transition
    EXPECT_FALSE(anim->GetBool("go"));
}

// Content may come in any order: a transition authored before the parameters it tests follows them once
// they are declared, and one whose parameter never comes never fires.
TEST_F(AnimatorTest, ATransitionAuthoredBeforeItsParametersFollowsThemOnceDeclared) {
    // Conditions name parameters that do not exist yet, so a name has to be resolved after
    // authoring and not when the transition is added.
    Build([](Animator& a) {
        a.AddState("Idle", 1, true);
        a.AddState("Walk", 1, true);
        a.AddState("Fall", 1, true);
        a.AddTransition("Idle", "Walk",
                        {{"speed", AnimatorConditionOp::Greater, 0.1f}, Cond::Trigger("step")});
        // No parameter called "falling" is ever declared. Setting the similar "falls" to true must
        // not satisfy this condition, or the animator would end up in Fall.
        a.AddTransition("Idle", "Fall", {Cond::Bool("falling", true)});
        a.AddParameter("falls", Kind::Bool);  // not the name the fall asks for
        a.AddParameter("step", Kind::Trigger);
        a.AddParameter("speed", Kind::Float);
    });
    anim->SetBool("falls", true);
    // 1 is above the threshold of 0.1, so from here the trigger is the one condition of the walk
    // still missing.
    anim->SetFloat("speed", 1);
    StepFrames(world, 5);
    EXPECT_EQ(anim->currentState(), "Idle");  // the trigger is still to come
    anim->SetTrigger("step");
    StepFrames(world, 2);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_FALSE(anim->GetBool("step")) << "taking the transition consumes its trigger";
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButNeverReenterTheirOwn) {
    Build([](Animator& a) {
        a.AddParameter("walking", Kind::Bool);
        a.AddParameter("busted", Kind::Trigger);
        a.AddState("Idle", 1, true);
        a.AddState("Walk", 1, true);
        a.AddState("Busted", 2, false);
        a.AddTransition("Idle", "Walk", {Cond::Bool("walking", true)});
        // Applies from whichever state is current. It is taken from Walk here, although no
        // transition from Walk was authored.
        a.AddTransition(Animator::kAnyState, "Busted", {Cond::Trigger("busted")});
    });
    anim->SetBool("walking", true);
    world.Step();
    EXPECT_EQ(anim->currentState(), "Walk");
    anim->SetTrigger("busted");
    world.Step();
    EXPECT_EQ(anim->currentState(), "Busted");
    // Half a second into the 2 s clip, so its normalized time is about 0.25. The two frames after
    // the second trigger bring it to about 0.267, while a restart would have put it back near 0.
    StepFrames(world, 30);
    anim->SetTrigger("busted");
    StepFrames(world, 2);
    EXPECT_EQ(anim->currentState(), "Busted");
    EXPECT_GT(anim->normalizedTime(), 0.25f);  // not restarted
}

TEST_F(AnimatorTest, ExitTimesHoldTransitionsUntilTheClipGetsThere) {
    struct Case {
        const char* what;
        bool loop;
        // A fraction of the clip's length. The clips here last 1 s, so the numbers can also be
        // read as seconds.
        std::optional<float> exitTime;
        bool withCondition;
        double conditionAt;  // seconds
        double leavesAt;
    };
    // The looping flag matters when the condition comes after the exit time. With exit time 0.5
    // and the condition set at 0.7, a clip that does not loop leaves at once, at 0.7, because its
    // exit time is already behind it. A looping clip must reach the exit point again, which is 0.5
    // into its second loop, at 1.5.
    const Case cases[] = {
        {"end of a clip, no condition", false, 1.0f, false, 0, 1.0},
        {"no condition and no exit time waits for the end", false, std::nullopt, false, 0, 1.0},
        {"condition before the exit time", false, 0.5f, true, 0.2, 0.5},
        {"condition after the exit time, clip ended", false, 0.5f, true, 0.7, 0.7},
        {"looping: the next loop's exit time", true, 0.5f, true, 0.7, 1.5},
        {"looping: this loop's exit time", true, 0.5f, true, 0.2, 0.5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // A world for each case, so that time starts at 0 and the times in the table can be
        // compared with it directly.
        World fresh;
        Animator* a = nullptr;
        fresh.BuildScene([&](World& w) {
            a = &w.CreateObject("panel").AddComponent<Animator>();
            a->AddParameter("leave", Kind::Bool);
            a->AddState("Shown", 1.0f, c.loop);
            a->AddState("Gone", 1.0f, false);
            std::vector<Cond> conditions;
            if (c.withCondition) conditions.push_back(Cond::Bool("leave", true));
            a->AddTransition("Shown", "Gone", conditions, c.exitTime);
        });
        double left = -1;
        // 200 frames are about 3.3 s, well past the latest expected 1.5 s. If the state never
        // changes, the time stays at -1 and the comparison below fails.
        for (int i = 0; i < 200 && left < 0; ++i) {
            // Half a frame of slack keeps rounding in the summed time from delaying the condition
            // by a whole step: 0.2 s is 12 frames, and a sum just below 0.2 still counts. Setting
            // the bool again on later frames changes nothing.
            if (c.withCondition && fresh.time() + kFrame / 2 >= c.conditionAt) a->SetBool("leave", true);
            fresh.Step();
            if (a->currentState() == "Gone") left = fresh.time();
        }
        // 2.5 frames are about 0.04 s, far less than the gaps between the expected times 0.5, 0.7,
        // 1.0 and 1.5, so a case cannot pass with another case's answer.
        EXPECT_NEAR(left, c.leavesAt, 2.5 * kFrame);
    }
}

TEST_F(AnimatorTest, EventsFireAtTheirTimesOnTheirOwnObjectsFirstReceiver) {
    EventLog* child = nullptr;
    EventLog* second = nullptr;
    Build([&](Animator& a) {
        a.AddParameter("jump", Kind::Trigger);
        a.AddState("Idle", 1, true);
        a.AddState("Jump", 1.0f, false);
        a.AddTransition("Idle", "Jump", {Cond::Trigger("jump")});
        a.AddEvent("Jump", 0.0f, "TakeOff");
        a.AddEvent("Jump", 0.25f, "LastJump");
        a.AddEvent("Jump", 0.5f, "PlayParticle", 2);
        // Placed by fraction of the clip, not in seconds. 1.0 is the very end, which a clip that
        // does not loop must still fire.
        a.AddEventNormalized("Jump", 1.0f, "CheckStatus");
        // Sits on a child of the animator's object and accepts every name, so it would record
        // anything that was sent down the hierarchy.
        child = &a.world().CreateObject("foot", &a.gameObject()).AddComponent<EventLog>();
        second = &a.gameObject().AddComponent<EventLog>();
    });
    // Set after Build, as the callback has no need of it. The second receiver has no filter, so if
    // it were offered events first it would take all four.
    log->only = {"LastJump", "TakeOff"};  // the first receiver takes these; the second gets the rest
    StepFrames(world, 3);
    anim->SetTrigger("jump");
    const double start = world.time();
    // 1.5 s, enough for the whole 1 s clip and its end event.
    StepFrames(world, 90);

    ASSERT_EQ(log->got.size(), 2u);
    EXPECT_EQ(log->got[0].name, "TakeOff");
    // The step that uses the trigger enters the state and fires the event at 0 in the same frame,
    // hence exactly one frame after the start.
    EXPECT_NEAR(log->got[0].time - start, kFrame, 1e-6);
    EXPECT_EQ(log->got[1].name, "LastJump");
    // The clip's zero lies one frame after the trigger was set, so an event at 0.25 is due at 0.25
    // plus a frame. It may land on a neighbouring step, and the extra hundredth absorbs rounding.
    EXPECT_NEAR(log->got[1].time - start, 0.25 + kFrame, 1.01 * kFrame);
    ASSERT_EQ(second->got.size(), 2u);
    EXPECT_EQ(second->got[0].name, "PlayParticle");
    EXPECT_EQ(second->got[0].argument, 2);
    EXPECT_NEAR(second->got[0].time - start, 0.5 + kFrame, 1.01 * kFrame);
    EXPECT_EQ(second->got[1].name, "CheckStatus");
    EXPECT_NEAR(second->got[1].time - start, 1.0 + kFrame, 1.01 * kFrame);
    EXPECT_TRUE(child->got.empty());  // only the animator's own object hears its events
}

TEST_F(AnimatorTest, LoopingClipsFireEveryLoopAndAnUnhandledEventWarnsOnce) {
    Build([](Animator& a) {
        a.AddState("Walk", 0.5f, true);
        a.AddEvent("Walk", 0.25f, "PlayParticle", 1);
        a.AddEvent("Walk", 0.3f, "Nobody");
    });
    log->only = {"PlayParticle"};
    LogCapture logs;
    // PlayParticle falls due at 0.25, 0.75 and 1.25 s. "Nobody" is refused by the one receiver in
    // every loop, yet only its first refusal is logged.
    StepFrames(world, 90);  // 1.5 s: three loops
    EXPECT_EQ(log->Count("PlayParticle"), 3);
    EXPECT_EQ(logs.warnings.size(), 1u);
}

TEST_F(AnimatorTest, ADisabledAnimatorNeitherRunsNorFiresButKeepsWhatIsSet) {
    Build([](Animator& a) {
        a.AddParameter("busted", Kind::Trigger);
        a.AddState("Walk", 0.5f, true);
        a.AddState("Busted", 1, false);
        a.AddTransition("Walk", "Busted", {Cond::Trigger("busted")});
        a.AddEvent("Walk", 0.1f, "Step");
        a.AddEvent("Busted", 0.1f, "Caught");
        // Disabled while the scene is being built, so it has not run a single frame when the
        // trigger is set.
        a.SetEnabled(false);
    });
    // Setters work on a disabled animator. The trigger is kept for the 60 idle frames and used
    // when the animator runs again.
    anim->SetTrigger("busted");
    StepFrames(world, 60);
    EXPECT_EQ(anim->currentState(), "Walk");
    EXPECT_FLOAT_EQ(anim->stateTime(), 0.0f);
    EXPECT_TRUE(log->got.empty());
    anim->SetEnabled(true);
    // Ten frames are about 0.17 s, enough to enter Busted at once and pass its event at 0.1. Walk
    // is left before its own event at 0.1, so "Step" must not be heard.
    StepFrames(world, 10);
    EXPECT_EQ(anim->currentState(), "Busted");
    EXPECT_EQ(log->Count("Caught"), 1);
    EXPECT_EQ(log->Count("Step"), 0);
}

TEST_F(AnimatorTest, AHandlerThatHidesItsObjectStopsTheEventsAndShownAgainItStartsOver) {
    Build([](Animator& a) {
        a.AddParameter("Leave", Kind::Trigger);
        a.AddState("Show", 0.5f, false);
        a.AddState("Leave", 0.5f, false);
        a.AddTransition("Show", "Leave", {Cond::Trigger("Leave")});
        a.AddEventNormalized("Leave", 1.0f, "HideUpgradePanel_OnEvent");
        // Due at the same moment as the event above and added after it. Once the first handler has
        // hidden the object, this one must be dropped even though it was due in the same frame.
        a.AddEventNormalized("Leave", 1.0f, "AfterHide");
    });
    log->onEvent = [](EventLog& self, std::string_view name) {
        if (name == "HideUpgradePanel_OnEvent") self.gameObject().SetActive(false);
    };
    // The second pass shows that activating the object again returns the animator to its first
    // state. Were it still at the end of Leave, the check for Show would fail.
    for (int shown = 0; shown < 2; ++shown) {
        SCOPED_TRACE(shown);
        anim->gameObject().SetActive(true);
        StepFrames(world, 5);
        EXPECT_EQ(anim->currentState(), "Show");
        anim->SetTrigger("Leave");
        StepFrames(world, 60);
        EXPECT_FALSE(anim->gameObject().activeSelf());
        EXPECT_EQ(log->Count("HideUpgradePanel_OnEvent"), shown + 1);
        EXPECT_EQ(log->Count("AfterHide"), 0);
    }
}

TEST_F(AnimatorTest, ClonesRunOnTheirOwnAndTemplatesDoNot) {
    Object* tmpl = nullptr;
    world.BuildScene([&](World& w) {
        // Created under the templates root, where components are kept as patterns to copy and are
        // not run.
        tmpl = &w.CreateObject("prisoner", &w.templates());
        auto& a = tmpl->AddComponent<Animator>();
        a.AddParameter("walking", Kind::Bool);
        a.AddState("Idle", 1, true);
        a.AddState("Walk", 1, true);
        a.AddTransition("Idle", "Walk", {Cond::Bool("walking", true)});
    });
    auto* a = world.Instantiate(*tmpl).GetComponent<Animator>();
    auto* b = world.Instantiate(*tmpl).GetComponent<Animator>();
    // Set on one clone only. The other staying in Idle proves that parameter values are not shared
    // between copies.
    a->SetBool("walking", true);
    StepFrames(world, 5);
    EXPECT_EQ(a->currentState(), "Walk");
    EXPECT_EQ(b->currentState(), "Idle");
    // The second clone's clip has advanced, so it is in Idle because its condition is false and
    // not because it is standing still. The template's clock remains at 0.
    EXPECT_GT(b->stateTime(), 0.0f);
    EXPECT_FLOAT_EQ(tmpl->GetComponent<Animator>()->stateTime(), 0.0f);
}

}  // namespace
}  // namespace eng::test
