#pragma once
// The No decision played in the game scene as the program builds it, with the real player walked (moved a
// little each frame) from pad to pad: scan a car, reject it, search it in the police zone, take the boxes,
// lead a terrorist's prisoners to the police car. Each step returns false when what it waits for never came.
#include <functional>
#include <glm/geometric.hpp>

#include "engine/core/World.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/player/PlayerController.h"
#include "game/police/CarPoliceTrigger.h"
#include "game/police/PoliceCar.h"
#include "game/police/PoliceZoneTrigger.h"
#include "scenes/GameScene.h"
#include "scenes/SavedProgress.h"

namespace game::test {

class PoliceZoneScript {
public:
    explicit PoliceZoneScript(eng::World& world) : world_(world) {}

    // Builds the game scene and its first frame; every car from here on is bad, a terrorist when asked.
    bool Start() {
        SaveBuilt(scenes::progression::kScannerStation);  // the station the starting cash pays for
        world_.BuildScene(scenes::BuildGameScene, "Game");
        world_.Step();
        lane = world_.FindObjectOfType<Customs>();
        policeCar = world_.FindObjectOfType<PoliceCar>();
        if (!lane || !policeCar || !GameManager::instance || !GameManager::instance->carPrefab) return false;
        GameManager::instance->indexForTutorialCars = 2;  // past the two teaching cars
        GameManager::instance->carPrefab->GetComponent<Car>()->chancesOfBeingBad = 100;
        Terrorists(false);
        return true;
    }
    void Terrorists(bool on) { GameManager::instance->chancesOfTerrorist = on ? 100.0f : 0.0f; }

    bool StepUntil(const std::function<bool()>& done, double seconds,
                   const std::function<void()>& each = {}) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) {
            if (each) each();
            world_.Step();
        }
        return done();
    }
    void StepSeconds(double seconds, const std::function<void()>& each = {}) {
        StepUntil([] { return false; }, seconds, each);
    }
    eng::Transform& player() const { return PlayerController::instance->transform(); }
    // Walks the player at `speed` metres a second, keeping its height: in a straight line, or across the
    // lane's road north of the scanner, where no car waits, since the cars in line are solid.
    bool WalkTo(eng::Vec3 to, float speed = 5.0f, const std::function<void()>& each = {}) {
        const float road = lane->transform().position().x;
        const float from = player().position().x;
        if ((from - road) * (to.x - road) < 0 && std::abs(from - road) > 1 && std::abs(to.x - road) > 1) {
            const float side = kRoadHalfWidth + 0.6f;
            for (float x : {from < road ? road - side : road + side, from < road ? road + side : road - side})
                if (!WalkStraight({x, 0, kCrossingZ}, speed, each)) return false;
        }
        return WalkStraight(to, speed, each);
    }
    bool WalkStraight(eng::Vec3 to, float speed, const std::function<void()>& each) {
        to.y = player().position().y;
        return StepUntil(
            [&] { return glm::distance(player().position(), to) < 0.05f; }, 30,
            [&] {
                const eng::Vec3 at = player().position();
                const eng::Vec3 d = to - at;
                const float step = speed * static_cast<float>(world_.fixedStep);
                player().SetPosition(glm::length(d) <= step ? to : at + d * (step / glm::length(d)));
                player().SetRotation(eng::math::LookRotation(eng::Vec3(d.x, 0, d.z)));
                if (each) each();
            });
    }

    // The car at the scanner scanned by the player; true once the decision panel is open.
    bool ScanNextCar() {
        if (!StepUntil([&] { return lane->scannerTriggerPoint->activeSelf() && !lane->onHold; }, 60))
            return false;
        if (!WalkTo(lane->scannerTriggerPoint->transform().position())) return false;
        return StepUntil([&] { return lane->customsUI->activeSelf(); }, 5);
    }
    // The car at the scanner scanned by the player and rejected; true once it has parked in the zone.
    bool RejectNextCar() {
        if (!ScanNextCar()) return false;
        rejected = eng::Ref<Car>(lane->scanner->CurrentCar());
        lane->buttonNo->onClick.Invoke();
        return rejected &&
               StepUntil([&] { return lane->carOnPoliceZone == rejected.get() && ZoneShown(); }, 10);
    }
    bool ZoneShown() const { return lane->policeZoneTrigger->activeSelf(); }
    PoliceZoneTrigger& ring() const {
        return *lane->policeZoneTrigger->GetComponentInChildren<PoliceZoneTrigger>();
    }
    eng::Vec3 RingSpot() const { return ring().transform().position(); }
    // Stands in the ring until the search starts.
    bool Search(const std::function<void()>& each = {}) {
        if (!WalkTo(RingSpot(), 5, each)) return false;
        return StepUntil([&] { return !ZoneShown(); }, 3, each);
    }
    eng::Transform& collector() const { return *lane->policeZoneCollector; }
    int Carried() const { return PlayerController::instance->collectPointBone->childCount(); }
    eng::Transform& playerLine() const { return *GameManager::instance->prisonerCollect; }
    eng::Vec3 PadSpot() const { return policeCar->carPoliceTrigger->transform().position(); }

    Customs* lane = nullptr;
    PoliceCar* policeCar = nullptr;
    eng::Ref<Car> rejected;

private:
    static constexpr float kRoadHalfWidth = 1.7f;
    static constexpr float kCrossingZ = 6.0f;  // between the scanner and the barrier
    eng::World& world_;
};

}  // namespace game::test
