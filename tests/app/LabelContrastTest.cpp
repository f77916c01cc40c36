// The pads' captions in the game scene as the program draws it at the phone's size: each one's words stand
// out from what is right around them, from the gameplay camera.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameSceneGlTest.h"
#include "engine/ui/UiRect.h"
#include "game/customs/SchlagTrigger.h"
#include "scenes/PoliceZoneScript.h"

namespace app::test {
namespace {

int Luminance(const glm::ivec3& c) {
    return (c.r * 299 + c.g * 587 + c.b * 114) / 1000;
}

class LabelContrastTest : public GameSceneGlTest {
protected:
    game::test::PoliceZoneScript script{world};

    // The darkest and brightest pixels over a caption's middle.
    static std::pair<int, int> Range(const Image& image, glm::vec2 at) {
        int darkest = 255, brightest = 0;
        for (int dy = -6; dy <= 6; ++dy)
            for (int dx = -24; dx <= 24; ++dx) {
                const int l =
                    Luminance(image.At(at.x + static_cast<float>(dx) / static_cast<float>(image.width),
                                       at.y + static_cast<float>(dy) / static_cast<float>(image.height)));
                darkest = std::min(darkest, l);
                brightest = std::max(brightest, l);
            }
        return {darkest, brightest};
    }
};

TEST_F(LabelContrastTest, ThePadsWordsStandOutFromTheirRings) {
    ASSERT_TRUE(script.Start());
    game::Customs& lane = *script.lane;
    ASSERT_TRUE(script.StepUntil([&] { return lane.scannerTriggerPoint->activeSelf() && !lane.onHold; }, 60));
    lane.schlagTrigger->gameObject().SetActive(true);  // the barrier pad, as when a car waits at the gate
    script.player().SetPosition(lane.scannerTriggerPoint->transform().position() +
                                eng::Vec3(-2.5f, 0, 3.5f));  // both pads mid-screen
    script.StepSeconds(1.5);
    const Image image = Capture();
    for (eng::Object* pad : {lane.scannerTriggerPoint.get(), &lane.schlagTrigger->gameObject()}) {
        const eng::Object* caption = pad->Find("Ring/Caption");
        ASSERT_NE(caption, nullptr) << pad->name();
        // The plate's centre in the ring's canvas, whose units are metres.
        const eng::Vec2 offset = caption->GetComponent<eng::UiRect>()->anchoredPosition;
        const eng::Mat4 canvas = caption->parentObject()->transform().localToWorld();
        const glm::vec2 at = OnScreen(eng::Vec3(canvas * eng::Vec4(offset.x, offset.y, 0, 1)));
        // Clear of the top bar and the hint banner under it.
        ASSERT_TRUE(at.x > 0.05f && at.x < 0.95f && at.y > 0.25f && at.y < 0.95f)
            << pad->name() << " off screen";
        const auto [darkest, brightest] = Range(image, at);
        EXPECT_GT(brightest - darkest, 150) << pad->name() << ": " << darkest << " .. " << brightest;
        EXPECT_LT(darkest, 80) << pad->name() << ": light words need a dark ground";
    }
}

}  // namespace
}  // namespace app::test
