// What the tutorial shows in the game scene as the program builds it, seen from the gameplay camera at
// 540x960: where a step is done stays in view below the banner or has an arrow on the screen's edge toward
// it, the player's arrow is never behind the body, a choice held back looks locked, and the end says so.
#include <gtest/gtest.h>

#include <cmath>
#include <glm/geometric.hpp>
#include <ostream>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiRect.h"
#include "game/GameTestSupport.h"
#include "game/customs/Customs.h"
#include "game/player/Indicator.h"
#include "game/player/PlayerController.h"
#include "game/tutorial/TutorialController.h"
#include "game/tutorial/TutorialEdgeMarker.h"
#include "scenes/GameScene.h"

namespace game::test {
namespace {

class TutorialViewTest : public GameTest {
protected:
    // The game scene with the tutorial saved at `step`.
    void Start(int step) {
        store->SetInt("activeTutorialIndex", step);
        world.screenSize = {540, 960};
        world.BuildScene(scenes::BuildGameScene, "Game");
        world.Step();
    }
    // The player placed at `at`, the camera given time to settle.
    void StandAt(const eng::Vec3& at) {
        PlayerController::instance->transform().SetPosition(at);
        StepFrames(world, 150);
    }
    static eng::Vec3 Screen(const eng::Vec3& p) { return eng::Camera::main()->WorldToScreenPoint(p); }
    static eng::Vec3 Target() { return TutorialController::ArrowTarget()->position(); }
    const TutorialEdgeMarker& Marker() const { return *world.FindObjectOfType<TutorialEdgeMarker>(); }
};

struct Framing {
    int step;
    const char* from;   // where the player stands
    eng::Vec3 offset;   // from the step's target
    bool targetInView;  // close enough that the camera shows it below the banner
};
void PrintTo(const Framing& f, std::ostream* out) {
    *out << "step " << f.step << " from " << f.from;
}

class TutorialFramingTest : public TutorialViewTest, public ::testing::WithParamInterface<Framing> {};

// Close by, the target shows below the banner (the camera leads the player toward it) and the edge arrow
// stays hidden; far off, the edge arrow shows, inside the clear part of the screen, pointing toward it.
TEST_P(TutorialFramingTest, TheStepsSpotIsInViewBelowTheBannerOrAnEdgeArrowPointsToIt) {
    const Framing& c = GetParam();
    Start(c.step);
    StandAt(Target() + c.offset);
    const eng::Vec3 at = Screen(Target());
    const float bannerBottom = TutorialController::ViewBottom();
    EXPECT_GT(bannerBottom, 150.0f);  // the banner is up
    const bool inView = at.z > 0 && at.x >= 0 && at.x <= 540 && at.y >= bannerBottom && at.y <= 960;
    EXPECT_EQ(inView, c.targetInView) << at.x << ", " << at.y;
    EXPECT_EQ(Marker().shown(), !inView);
    const eng::Vec3 player = Screen(PlayerController::instance->transform().position());
    EXPECT_GT(player.y, 960 * 0.25f) << "the player stays well on screen";
    EXPECT_LT(player.y, 960 * 0.75f);
    if (!Marker().shown()) return;
    const eng::Vec2 m = Marker().marker->GetComponent<eng::UiRect>()->WorldRect().center();
    EXPECT_GT(m.y, bannerBottom) << "not under the banner";
    EXPECT_TRUE(m.x > 0 && m.x < 540 && m.y < 960);
    // It points from the player toward the target, as the sprite (pointing up) turned by its angle.
    const float turn = glm::radians(Marker().marker->transform().localEulerAngles().z);
    const eng::Vec2 points(-std::sin(turn), -std::cos(turn));  // screen y runs down
    const eng::Vec2 toward = glm::normalize(eng::Vec2(at) - eng::Vec2(player));
    EXPECT_GT(glm::dot(points, toward), 0.95f);
}

INSTANTIATE_TEST_SUITE_P(
    Steps, TutorialFramingTest,
    ::testing::Values(Framing{4, "the scanner pad south of the barrier's pad", {0, 0, -6}, true},
                      Framing{13, "the exchange north of the upgrade station's pad", {0, 0, -11}, true},
                      Framing{13, "the contraband exchange, far south", {2.4f, 0, -21}, false},
                      Framing{10, "the police zone, far north-east", {14, 0, 12}, false},
                      Framing{8, "the plaza, west of the ring", {-6.5f, 0, 0}, true},
                      Framing{8, "the first lane, far west of the ring", {-12, 0, 0}, false}),
    [](const auto& info) {
        return "Step" + std::to_string(info.param.step) + "_" + std::to_string(info.index);
    });

// The arrow rides over the head: whichever way it points, its tip is not drawn over the body.
TEST_F(TutorialViewTest, ThePlayersArrowIsNeverDrawnOverTheBody) {
    Start(1);
    const eng::Transform& player = PlayerController::instance->transform();
    Indicator& indicator = *PlayerController::instance->tutorialIndicator;
    auto& target = world.CreateObject("Somewhere");
    indicator.target = eng::Ref<eng::Transform>(target.transform());
    for (const eng::Vec3 way :
         {eng::Vec3(0, 0, 1), eng::Vec3(1, 0, 0), eng::Vec3(-1, 0, 0), eng::Vec3(0.7f, 0, 0.7f)}) {
        SCOPED_TRACE(way.x + 2 * way.z);
        target.transform().SetPosition(player.position() + way * 8.0f);
        StepFrames(world, 2);
        const eng::Object& arrow = *indicator.indicatorObj;
        ASSERT_TRUE(arrow.activeSelf());
        const eng::Vec3 tip = Screen(arrow.transform().position() + arrow.transform().forward() * 1.25f);
        const eng::Vec3 feet = Screen(player.position()),
                        head = Screen(player.position() + eng::Vec3(0, 1.9f, 0));
        const bool overBody = std::abs(tip.x - feet.x) < 22 && tip.y > head.y && tip.y < feet.y;
        EXPECT_FALSE(overBody) << tip.x << ", " << tip.y;
    }
}

// A decision button the tutorial holds back shows its padlock; an active one does not.
TEST_F(TutorialViewTest, AHeldBackDecisionLooksLocked) {
    Start(2);
    const Customs& lane = *world.FindObjectOfType<Customs>();
    lane.customsUI->SetActive(true);
    for (bool interactable : {false, true}) {
        SCOPED_TRACE(interactable);
        lane.buttonNo->interactable = interactable;
        world.Step();
        EXPECT_EQ(lane.buttonNo->gameObject().Find("Locked")->activeSelf(), !interactable);
        EXPECT_FALSE(lane.buttonYes->gameObject().Find("Locked")->activeSelf());
    }
}

// Finishing the last step says that the checkpoint is the player's, for a few seconds; a game started after
// the tutorial never says it again.
TEST_F(TutorialViewTest, TheLastStepEndsWithAClosingLine) {
    Start(14);
    const auto closing = [&] {
        eng::Object* line = world.FindObject("Canvas")->Find("InGamePanel/TutorialHint15");
        return line && line->activeSelf();
    };
    EXPECT_FALSE(closing());
    TutorialController::instance->OnCompleteTutorialStep(14);
    world.Step();
    EXPECT_TRUE(closing());
    EXPECT_FALSE(TutorialController::ArrowTarget());
    StepFrames(world, 60 * 6);
    EXPECT_FALSE(closing());

    eng::World restarted;
    world.screenSize = restarted.screenSize = {540, 960};
    restarted.BuildScene(scenes::BuildGameScene, "Game");
    StepFrames(restarted, 60);
    EXPECT_FALSE(restarted.FindObject("Canvas")->Find("InGamePanel/TutorialHint15")->activeSelf());
}

}  // namespace
}  // namespace game::test
