/*
 * Runs one scenario twice, for a Yes pad and a No pad. Each run adds the pad to the shared lane,
 * scans a car, moves the player onto the pad and waits for the pad group to hide. The checks then
 * separate what the decision must change from what it must leave alone.
 */
#include <gtest/gtest.h>

#include "game/customs/DecisionTrigger.h"
#include "game/customs/LaneTestScene.h"

namespace game::test {
namespace {

struct PadCase {
    const char* name;
    TriggerType type;
    bool exits;
};

class DecisionTriggerTest : public LaneScene, public ::testing::WithParamInterface<PadCase> {};

// The pads decide without the panel's side effects: no reset of the scanner, no count, no haptic.
TEST_P(DecisionTriggerTest, APadDecidesAboutTheCarAtTheScanner) {
    DecisionTrigger* pad = nullptr;
    Build([&](eng::World& w) {
        eng::Object& padObject = w.CreateObject("DecisionPad", lane->decisionTrigger.get());
        padObject.transform().SetLocalPosition({-5, 0, 0});
        pad = &padObject.AddComponent<DecisionTrigger>();
        pad->triggerType = GetParam().type;
        pad->fill = eng::Ref<eng::Image>(Fill(w, padObject));
        Volume(padObject, {1.5f, 2, 1.5f});
    });
    EXPECT_FALSE(lane->decisionTrigger->activeSelf()) << "the scanner hides the pads";
    ASSERT_TRUE(ScanWithPlayer());
    // Taken before the decision, because an accepted car leaves the line and could no longer be
    // looked up there.
    Car* car = lane->CarAt(0);
    lane->decisionTrigger->SetActive(true);  // a scene that uses the pads shows them
    auto* arch = scanner->model->object().GetComponent<eng::MeshRenderer>();
    arch->SetEnabled(false);  // hidden while the x-ray shows the car
    PutPlayer({-5, 0.5f, 0});
    ASSERT_TRUE(StepUntil([&] { return !lane->decisionTrigger->activeSelf(); }, pad->fillDuration + 0.1));
    // An exiting car is detached from its parent; a rejected one keeps it.
    EXPECT_EQ(car->transform().parent() == nullptr, GetParam().exits);
    EXPECT_EQ(lane->customsCamera->priority(), 0);
    EXPECT_FALSE(lane->leaveOutTrigger->gameObject().activeSelf());
    EXPECT_TRUE(arch->enabled()) << "the arch is drawn again";
    EXPECT_EQ(PlayStats::vehiclesHandled, 0);
    // Waiting past resetTime gives a delayed reset the chance to run, so a feed that is still
    // enabled proves that none was scheduled.
    StepSeconds(scanner->resetTime + 0.1);
    EXPECT_TRUE(car->activeCar->GetComponent<ScanControl>()->enabled()) << "the scanner is not reset";
}

INSTANTIATE_TEST_SUITE_P(Pads, DecisionTriggerTest,
                         ::testing::Values(PadCase{"Yes", TriggerType::Yes, true},
                                           PadCase{"No", TriggerType::No, false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace game::test
