/*
 * Checks how the brain picks the live virtual camera and moves the main camera's view to it, by a
 * cut or a blend, with the live camera's noise added. Each test calls Build for a new world,
 * raises or lowers priorities, steps frames and compares the main camera with the virtual ones.
 * The three cameras differ in position and field of view, so the view itself tells which one is
 * shown. Changes take effect at the next step, and a blend's time counts from the frame after the
 * switch.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>

#include "engine/EngineTestSupport.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraBrain.h"
#include "engine/camera/VirtualCamera.h"

namespace eng::test {
namespace {

// A main camera with its brain and three virtual cameras a, b, c at x = 0, 10, 20, all resting at 0.
class CameraScene : public ::testing::Test {
protected:
    // A fresh world each time, so one test can run a table of scenes.
    void Build(float blend) {
        // Replaces the previous world, so pointers taken from an earlier Build must not be used
        // afterwards. The ones in the fixture are all set again below.
        world = std::make_unique<World>();
        world->BuildScene([&](World& w) {
            Object& main = w.CreateObject("Main Camera");
            camera = &main.AddComponent<Camera>();
            brain = &main.AddComponent<CameraBrain>();
            // In seconds; 0 makes each switch a cut.
            brain->defaultBlend = blend;
            for (int i = 0; i < 3; ++i) {
                Object& o = w.CreateObject(std::string(1, static_cast<char>('a' + i)));
                o.transform().SetPosition(Vec3(10.0f * i, 0, 0));
                cams[i] = &o.AddComponent<VirtualCamera>();
                // Gives 30, 40 and 50, so a blend between neighbours can be checked on the lens as
                // well as on the position.
                cams[i]->fieldOfView = 30.0f + 10.0f * i;
            }
        });
    }
    // The position the brain last wrote to the main camera, not that of a virtual camera.
    Vec3 view() const { return camera->transform().position(); }

    std::unique_ptr<World> world;
    Camera* camera = nullptr;
    CameraBrain* brain = nullptr;
    std::array<VirtualCamera*, 3> cams{};
};

TEST_F(CameraScene, LiveCameraIsTheHighestPriorityAndTheNewestRaiseAmongTies) {
    using Action = std::function<void()>;
    // These helpers return a call to run later. The table is filled before the first Build, when
    // the camera pointers are still null, so the lambdas keep the index and look up the pointer
    // only when they run.
    auto raise = [this](int cam, int priority) -> Action {
        return [=, this] { cams[cam]->SetPriority(priority); };
    };
    auto enable = [this](int cam, bool on) -> Action { return [=, this] { cams[cam]->SetEnabled(on); }; };
    auto activate = [this](int cam, bool on) -> Action {
        return [=, this] { cams[cam]->gameObject().SetActive(on); };
    };
    auto destroy = [this](int cam) -> Action {
        return [=, this] { world->Destroy(cams[cam]->gameObject()); };
    };
    struct Case {
        const char* name;
        std::vector<Action> actions;  // one frame each
        int live;
    };
    // Ties go to the camera whose priority changed last, or which was last enabled or activated.
    // With a and b both at 1 and b newest, setting a to 1 again is no change and b stays live;
    // taking a to 2 and back to 1 makes a the newest.
    const Case cases[] = {
        {"higher priority wins", {raise(1, 10), raise(0, 1)}, 1},
        {"a later raise to a tie wins", {raise(0, 1), raise(1, 1)}, 1},
        {"raises in the other order", {raise(1, 1), raise(0, 1)}, 0},
        {"lowering the newest hands back", {raise(0, 1), raise(1, 1), raise(1, 0)}, 0},
        {"assigning the same value does not renew", {raise(0, 1), raise(1, 1), raise(0, 1)}, 1},
        {"a change away and back renews", {raise(0, 1), raise(1, 1), raise(0, 2), raise(0, 1)}, 0},
        {"a disabled camera is ignored", {raise(0, 1), raise(1, 10), enable(1, false)}, 0},
        {"a camera on an inactive object is ignored", {raise(0, 1), raise(1, 10), activate(1, false)}, 0},
        {"a camera being destroyed is ignored", {raise(0, 1), raise(1, 10), destroy(1)}, 0},
        {"re-enabling makes a camera newest at its tie",
         {raise(0, 1), raise(1, 1), enable(0, false), enable(0, true)},
         0},
        {"re-activating makes a camera newest at its tie",
         {raise(0, 1), raise(1, 1), activate(0, false), activate(0, true)},
         0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // No blend, so the view can be compared with the expected camera straight after the last
        // action.
        Build(0.0f);
        // One step before the actions, with all three at priority 0, so every case starts from a
        // brain that has already chosen a camera.
        world->Step();
        for (const Action& action : c.actions) {
            action();
            world->Step();
        }
        EXPECT_EQ(brain->liveCamera(), cams[c.live]);
        ExpectNear(view(), Vec3(10.0f * c.live, 0, 0));
        EXPECT_FLOAT_EQ(camera->fieldOfView, 30.0f + 10.0f * c.live);
    }
}

TEST_F(CameraScene, FirstLiveCameraIsCutToAndNothingLiveLeavesTheViewAlone) {
    // A blend time is set on purpose: the first camera must still be shown at once, as there is no
    // earlier live camera to blend from.
    Build(2.0f);
    cams[1]->SetPriority(1);
    world->Step();
    ExpectNear(view(), Vec3(10, 0, 0));
    EXPECT_FALSE(brain->isBlending());

    // With no candidate left the brain reports null and does not write to the main camera, so the
    // view keeps its last position.
    for (VirtualCamera* c : cams) c->SetEnabled(false);
    world->Step();
    EXPECT_EQ(brain->liveCamera(), nullptr);
    ExpectNear(view(), Vec3(10, 0, 0));
}

TEST_F(CameraScene, BlendRunsOverTheDefaultTimeWithEaseInOut) {
    Build(2.0f);
    cams[0]->SetPriority(1);
    world->Step();
    // Equal to a's priority, and b wins as the newer raise. The switch frame is not part of the
    // blend's time: 60 frames after it, 1 s of the 2 s has passed and the view is at x = 5 with a
    // field of view of 35, midway between 30 and 40. After 120 frames it is at b.
    cams[1]->SetPriority(1);
    world->Step();  // the switch frame still shows the old view
    EXPECT_TRUE(brain->isBlending());
    ExpectNear(view(), Vec3(0, 0, 0));
    StepFrames(*world, 15);  // a quarter of the way in time, less in distance
    EXPECT_GT(view().x, 0.0f);
    EXPECT_LT(view().x, 2.5f);
    StepFrames(*world, 45);  // halfway in time: the symmetric curve is halfway in distance
    ExpectNear(view(), Vec3(5, 0, 0), 0.02f);
    EXPECT_NEAR(camera->fieldOfView, 35.0f, 0.05f);
    StepFrames(*world, 60);
    ExpectNear(view(), Vec3(10, 0, 0));
    EXPECT_FLOAT_EQ(camera->fieldOfView, 40.0f);
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraScene, BlendTimeIsTakenAtTheSwitch) {
    Build(2.0f);
    cams[0]->SetPriority(1);
    world->Step();
    cams[1]->SetPriority(1);
    world->Step();
    StepFrames(*world, 30);
    // If the running blend read this value, it would be about a tenth through at the next check
    // and nowhere near x = 5.
    brain->defaultBlend = 10.0f;  // the running blend keeps its 2 s
    StepFrames(*world, 30);
    ExpectNear(view(), Vec3(5, 0, 0), 0.02f);
    StepFrames(*world, 60);
    ExpectNear(view(), Vec3(10, 0, 0));
    EXPECT_FALSE(brain->isBlending());

    // a still has priority 1 and takes over. The blend runs from x = 10 to x = 0, and 300 frames
    // are 5 s, half of its 10.
    cams[1]->SetPriority(0);  // the way back takes the new 10 s
    world->Step();
    StepFrames(*world, 300);
    ExpectNear(view(), Vec3(5, 0, 0), 0.05f);
    EXPECT_TRUE(brain->isBlending());
}

TEST_F(CameraScene, ASwitchMidBlendStartsFromTheCurrentView) {
    Build(2.0f);
    // Moves c off the line from a to b, so a blend that started from a or b instead of the current
    // view would be seen in the position.
    cams[2]->transform().SetPosition(Vec3(0, 0, 20));
    cams[0]->SetPriority(1);
    world->Step();
    cams[1]->SetPriority(1);
    world->Step();
    StepFrames(*world, 60);
    const Vec3 mid = view();
    ExpectNear(mid, Vec3(5, 0, 0), 0.02f);

    // c becomes the newest at priority 1. The frame that switches must repeat the mid-blend view,
    // or the picture would jump.
    cams[2]->SetPriority(1);
    world->Step();
    ExpectNear(view(), mid);  // neither at a nor at b
    StepFrames(*world, 60);
    // Half the 2 s blend from the frozen start (5, 0, 0) to c at (0, 0, 20), which is about (2.5,
    // 0, 10).
    ExpectNear(view(), (mid + Vec3(0, 0, 20)) * 0.5f, 0.05f);

    // Handing back to b mid-blend also starts from what is shown.
    cams[2]->SetPriority(0);
    const Vec3 before = view();
    world->Step();
    ExpectNear(view(), before);
    // a and b are tied at 1 and b was raised later, so b takes over. A full 2 s blend then ends
    // exactly on it.
    StepFrames(*world, 120);
    ExpectNear(view(), Vec3(10, 0, 0));
}

TEST_F(CameraScene, BlendTracksAMovingCamera) {
    Build(1.0f);
    cams[0]->SetPriority(1);
    world->Step();
    cams[1]->SetPriority(1);
    // 70 frames outlast the 1 s blend. b moves on by 0.5 each frame, 35 in all, so the view has to
    // use its present position and not the one it had at the switch.
    for (int i = 0; i < 70; ++i) {
        cams[1]->transform().Translate(Vec3(0, 0, 0.5f));
        world->Step();
    }
    ExpectNear(view(), cams[1]->transform().position());
    EXPECT_FALSE(brain->isBlending());
}

TEST_F(CameraScene, NoiseShakesTheViewOnlyWhileItsCameraIsLive) {
    struct Case {
        const char* name;
        float liveGain, restingGain;
        bool shakes;
    };
    const Case cases[] = {
        {"still cameras", 0, 0, false},
        {"a resting camera's shake is not shown", 0, 3, false},
        {"the live camera's shake is shown", 3, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Build(0.0f);
        // Makes a live, so the first gain in the table belongs to the shown camera and the second,
        // on b, to a resting one.
        cams[0]->SetPriority(1);
        cams[0]->noiseAmplitudeGain = c.liveGain;
        cams[1]->noiseAmplitudeGain = c.restingGain;
        float largest = 0;
        for (int i = 0; i < 60; ++i) {
            world->Step();
            // Noise is added to the view and not to the virtual camera's own transform, so the
            // difference between the two is the shake alone.
            const float offset = glm::length(view() - cams[0]->transform().position());
            const float turn = math::Angle(camera->transform().rotation(), cams[0]->transform().rotation());
            // Takes the larger of shift and turn, so a shake in either one counts. A still view
            // must give exactly 0, with no tolerance.
            largest = std::max(largest, std::max(offset, turn));
            // The noise stays within its profile: each axis at most amplitude x gain.
            EXPECT_LE(offset, glm::length(cams[0]->noise.positionAmplitude) * c.liveGain + 1e-4f);
        }
        if (c.shakes)
            EXPECT_GT(largest, 0.05f);
        else
            EXPECT_EQ(largest, 0.0f);
    }
}

TEST_F(CameraScene, NoiseStopsWithItsGainAndIsTheSameEveryRun) {
    // Each run starts from a new world, so equal results mean that the noise depends on neither a
    // random seed nor earlier runs. The world of the second run stays in place for the checks
    // after it.
    auto run = [&] {
        Build(0.0f);
        cams[0]->SetPriority(1);
        cams[0]->noiseAmplitudeGain = 1.0f;
        std::vector<Vec3> views;
        for (int i = 0; i < 30; ++i) {
            world->Step();
            views.push_back(view());
        }
        return views;
    };
    const auto first = run();
    EXPECT_EQ(run(), first);

    // No fade-out: one step after the gain is zeroed, position and rotation match the virtual
    // camera exactly.
    cams[0]->noiseAmplitudeGain = 0.0f;
    world->Step();
    EXPECT_EQ(view(), cams[0]->transform().position());
    EXPECT_EQ(camera->transform().rotation(), cams[0]->transform().rotation());
}

TEST_F(CameraScene, MainBrainIsTheOneOnTheMainCamera) {
    Build(2.0f);
    world->Step();
    EXPECT_EQ(CameraBrain::main(), brain);
    // The lookup sees the change at once, without a step, and gives null while the main camera's
    // object is inactive.
    camera->gameObject().SetActive(false);
    EXPECT_EQ(CameraBrain::main(), nullptr);
}

}  // namespace
}  // namespace eng::test
