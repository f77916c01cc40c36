// The rejected cars' ways into and out of every car lane's police zone, driven frame by frame in the game
// scene: no car ever drives through a barrier while it is down.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "game/GameTestSupport.h"
#include "scenes/PoliceZoneScript.h"
#include "scenes/Progression.h"
#include "scenes/SavedProgress.h"

namespace game::test {
namespace {

namespace progression = scenes::progression;

// The boom parts of every barrier a car can meet: the lanes' exit booms, the zones' wooden barriers and
// their exit bars.
void CollectBoomParts(eng::Transform& t, std::vector<eng::Transform*>& out) {
    const std::string& name = t.object().name();
    if (name == "BoomSegment" || name == "Stripe" || name == "BarSegment") out.push_back(&t);
    for (eng::Transform* child : t.children()) CollectBoomParts(*child, out);
}

// The first boom part inside the car's body (above its wheels, under its roof), or nullptr. A boom swung
// up or dipped into the road is out of the body's reach.
const eng::Transform* PartInside(const Car& car, const std::vector<eng::Transform*>& parts) {
    const auto* box = car.GetComponent<eng::BoxCollider>();
    const eng::Transform& t = car.transform();
    for (const eng::Transform* part : parts) {
        if (!part->object().activeInTree()) continue;
        const eng::Vec3 local = glm::inverse(t.rotation()) * (part->position() - t.position()) - box->center;
        const eng::Vec3 half = box->size * 0.5f + eng::Vec3(0.1f, 0, 0.1f);
        if (std::abs(local.x) < half.x && std::abs(local.z) < half.z && part->position().y > 0.2f &&
            part->position().y < box->center.y + half.y)
            return part;
    }
    return nullptr;
}

class PoliceRouteTest : public GameTest {};

TEST_F(PoliceRouteTest, ACarLeavingEveryLanesPoliceZoneNeverDrivesThroughAClosedBarrier) {
    const struct {
        const char* lane;
        bool smuggler;  // seized and out through the exit bar, or honest and out past the wooden barrier
    } runs[] = {{"CarLane1", true},  {"CarLane1", false}, {"CarLane2", true},
                {"CarLane2", false}, {"CarLane3", true},  {"CarLane3", false}};
    for (const auto& run : runs) {
        SCOPED_TRACE(std::string(run.lane) + (run.smuggler ? " smuggler" : " honest car"));
        store->DeleteAll();
        SaveRunPastTheTutorial({progression::kCarLane2, progression::kCarLane3});
        eng::World w;
        PoliceZoneScript script(w);
        ASSERT_TRUE(script.Start());
        if (!run.smuggler) GameManager::instance->carPrefab->GetComponent<Car>()->chancesOfBeingBad = 0;
        script.StepSeconds(0.5);  // the restored constructions open the lanes
        eng::Object* laneObject = w.FindObject(run.lane);
        ASSERT_NE(laneObject, nullptr);
        ASSERT_TRUE(laneObject->activeInTree());
        script.lane = laneObject->GetComponent<Customs>();
        std::vector<eng::Transform*> parts;
        for (eng::Object* root : w.roots()) CollectBoomParts(root->transform(), parts);

        ASSERT_TRUE(script.ScanNextCar());
        eng::Ref<Car> car(script.lane->scanner->CurrentCar());
        ASSERT_TRUE(car);
        std::string hit;
        auto watch = [&] {
            if (!car || !hit.empty()) return;
            if (const eng::Transform* part = PartInside(*car, parts))
                hit = part->object().parentObject()->parentObject()->name() + " at " +
                      std::to_string(part->position().x) + ", " + std::to_string(part->position().z);
        };
        script.lane->buttonNo->onClick.Invoke();
        ASSERT_TRUE(script.StepUntil(
            [&] { return script.lane->carOnPoliceZone == car.get() && script.ZoneShown(); }, 10, watch));
        ASSERT_TRUE(script.Search(watch));
        EXPECT_TRUE(script.StepUntil([&] { return !car; }, 20, watch)) << "the car drives off";
        EXPECT_EQ(hit, "") << "the car drove through a closed barrier";
    }
}

}  // namespace
}  // namespace game::test
