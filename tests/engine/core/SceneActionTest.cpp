/*
 * Checks SceneAction, an ordered list of calls that scene objects or plain lambdas can be added
 * to. Targets write their label to a shared log when pinged, so the log shows which calls ran and
 * in what order. The tests cover disabled and destroyed targets, a list edited by one of its own
 * calls, and the rewiring of targets when an object is cloned.
 */
#include <gtest/gtest.h>

#include "engine/EngineTestSupport.h"
#include "engine/core/SceneAction.h"

namespace eng::test {
namespace {

// Ping takes no arguments, so it finds the running test's log here. SetUp points it at the
// fixture's log and TearDown clears it; Ping doesn't check for null, so it may run only between
// the two.
std::vector<std::string>* calls = nullptr;

class Target : public Behaviour<Target> {
public:
    std::string label;
    void Ping() { calls->push_back(label + (isActiveAndEnabled() ? "" : " (off)")); }
};

// A pad that fires its action when told; the action is wired to targets inside and outside its template.
class Pad : public Behaviour<Pad> {
public:
    SceneAction action;
};

class SceneActionTest : public ::testing::Test {
protected:
    void SetUp() override { calls = &log; }
    void TearDown() override { calls = nullptr; }
    Target& MakeTarget(World& w, const std::string& label, Object* parent = nullptr) {
        auto& t = w.CreateObject(label, parent).AddComponent<Target>();
        t.label = label;
        return t;
    }
    World world;
    std::vector<std::string> log;
};

TEST_F(SceneActionTest, CallsRunInOrderWhateverTheTargetsState) {
    SceneAction action;
    world.BuildScene([&](World& w) {
        Target& a = MakeTarget(w, "a");
        Target& b = MakeTarget(w, "b");
        Target& c = MakeTarget(w, "c");
        b.SetEnabled(false);
        // b has its component disabled and c its whole object; both read as "(off)" and both are
        // still called.
        c.gameObject().SetActive(false);
        action.Add(c, &Target::Ping);
        action.Add([this] { log.push_back("free"); });
        action.Add(a, &Target::Ping);
        action.Add(b, &Target::Ping);
    });
    action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"c (off)", "free", "a", "b (off)"}));
}

TEST_F(SceneActionTest, DestroyedTargetsAreSkipped) {
    SceneAction action;
    Target* gone = nullptr;
    world.BuildScene([&](World& w) {
        gone = &MakeTarget(w, "gone");
        action.Add(*gone, &Target::Ping);
        action.Add(MakeTarget(w, "kept"), &Target::Ping);
    });
    world.Destroy(gone->gameObject());
    // The purge in this step empties the action's hold on the target, and Invoke then passes over
    // that entry.
    world.Step();
    action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"kept"}));
}

TEST_F(SceneActionTest, ACallMayEditTheListItRunsFrom) {
    SceneAction action;
    action.Add([&] {
        log.push_back("first");
        // The running Invoke keeps to the list it started with: "second" still runs although it
        // has been cleared, and "added" waits for the next Invoke.
        action.Clear();
        action.Add([&] { log.push_back("added"); });
    });
    action.Add([&] { log.push_back("second"); });
    action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"first", "second"}));
    action.Invoke();
    EXPECT_EQ(log.back(), "added");
}

TEST_F(SceneActionTest, AClonedPadCallsItsOwnCopiesAndSharedTargets) {
    Object* tmpl = nullptr;
    world.BuildScene([&](World& w) {
        Target& shared = MakeTarget(w, "shared");
        tmpl = &w.CreateObject("pad", &w.templates());
        auto& pad = tmpl->AddComponent<Pad>();
        Target& own = MakeTarget(w, "own", tmpl);
        pad.action.Add(own, &Target::Ping);
        pad.action.Add(shared, &Target::Ping);
    });
    Object& copy = world.Instantiate(*tmpl);
    // The clone starts with the label "own" too; renaming it tells the two apart in the log.
    copy.Find("own")->GetComponent<Target>()->label = "copy's own";
    copy.GetComponent<Pad>()->action.Invoke();
    EXPECT_EQ(log, (std::vector<std::string>{"copy's own", "shared"}));
    log.clear();
    tmpl->GetComponent<Pad>()->action.Invoke();
    // The template's child reads "(off)" because objects under the templates root are not active.
    EXPECT_EQ(log, (std::vector<std::string>{"own (off)", "shared"})) << "the template keeps its own wiring";
}

}  // namespace
}  // namespace eng::test
