// What the scan shows in the game scene as the program draws it at the phone's size: every cargo slot of a
// smuggler's car, seen through the x-rayed shell from the close-up and from the gameplay camera, reads as
// what it is (contraband in its warning colours, goods light and plain); and so does every smuggling
// passenger's luggage on a train, wherever it sits along the wagon.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameSceneGlTest.h"
#include "scenes/PoliceZoneScript.h"
#include "scenes/TrainLaneScript.h"

namespace app::test {
namespace {

bool Warning(const glm::ivec3& c) {  // warning red or its yellow details, bright and saturated
    return c.r > 190 && c.b < 110 && c.r - c.b > 120;
}

// The most warning-like pixel within a few pixels of a point, so that a small model's edge still counts.
bool WarningNear(const Image& image, glm::vec2 at, int reach = 4) {
    const int cx = static_cast<int>(at.x * static_cast<float>(image.width));
    const int cy = static_cast<int>(at.y * static_cast<float>(image.height));
    for (int dy = -reach; dy <= reach; ++dy)
        for (int dx = -reach; dx <= reach; ++dx) {
            const float fx = static_cast<float>(cx + dx) / static_cast<float>(image.width);
            const float fy = static_cast<float>(cy + dy) / static_cast<float>(image.height);
            if (Warning(image.At(fx, fy))) return true;
        }
    return false;
}

class XrayReadabilityTest : public GameSceneGlTest {
protected:
    game::test::PoliceZoneScript script{world};

    // Every slot of the car at the scanner, drawn from the camera now driving the view.
    void ExpectSlotsReadable(const char* camera) {
        SCOPED_TRACE(camera);
        const Image image = Capture();
        int contraband = 0;
        for (auto& slot : script.lane->scanner->CurrentCar()->carItems) {
            const eng::Object& item = *slot->shownItem;
            const glm::vec2 at = OnScreen(item.transform().position());
            ASSERT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1) << item.name() << " is off the screen";
            if (slot->itemType == game::ItemType::Bad) {
                ++contraband;
                EXPECT_TRUE(WarningNear(image, at)) << item.name() << " at " << at.x << ", " << at.y;
            } else {
                const glm::ivec3 c = image.At(at.x, at.y);
                EXPECT_GT(std::min({c.r, c.g, c.b}), 140)
                    << item.name() << " reads dark: " << c.r << " " << c.g << " " << c.b;
                EXPECT_FALSE(Warning(c)) << item.name();
            }
        }
        EXPECT_GT(contraband, 0);
    }
};

TEST_F(XrayReadabilityTest, ContrabandGlowsAndGoodsReadLightFromBothCameras) {
    ASSERT_TRUE(script.Start());
    ASSERT_TRUE(script.ScanNextCar());
    script.StepSeconds(2.4);  // the sweep is over and the close-up has blended in
    ExpectSlotsReadable("close-up");
    script.lane->customsCamera->SetPriority(0);
    script.StepSeconds(2.4);
    ExpectSlotsReadable("gameplay");
}

TEST_F(XrayReadabilityTest, ATrainPassengersContrabandGlowsClearOfTheirBody) {
    game::test::TrainLaneScript train{world};
    ASSERT_TRUE(train.Open({true, true, true, true}));
    ASSERT_TRUE(train.ScanTrain());
    train.StepSeconds(2.2);  // every bag lit
    const Image image = Capture();
    int seen = 0;
    for (auto& passenger : train.wagon().passengers) {
        const game::CarItem& slot = *passenger->weapon;
        ASSERT_TRUE(slot.shownItem);
        const eng::Object& item = *slot.shownItem;
        const glm::vec2 at = OnScreen(item.transform().position());
        ASSERT_TRUE(at.x > 0 && at.x < 1 && at.y > 0 && at.y < 1) << item.name() << " is off the screen";
        EXPECT_TRUE(WarningNear(image, at, 2)) << item.name() << " at " << at.x << ", " << at.y;
        ++seen;
    }
    EXPECT_EQ(seen, 4);
}

}  // namespace
}  // namespace app::test
