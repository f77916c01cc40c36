#pragma once
// The ship lane played in the game scene as the program builds it, its construction saved as built: the
// player walks with the joystick from the quay to the scanner pad, decides, goes aboard through the door,
// stands at each marked container and steps ashore again. Each step returns false when what it waits for
// never came.
#include <functional>
#include <string>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/core/SaveSystemManager.h"
#include "game/core/SavedKeys.h"
#include "game/customs/Customs.h"
#include "game/customs/Scanner.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/Ship.h"
#include "scenes/GameScene.h"
#include "scenes/JoystickWalker.h"
#include "scenes/SavedProgress.h"

namespace game::test {

class ShipLaneScript {
public:
    explicit ShipLaneScript(eng::World& world) : world_(world), walker(world) {}

    // Builds the game scene with the ship lane open and the tutorial done; `badContainers` of the four on
    // every ship hide contraband, the first ones.
    bool Start(int badContainers) {
        // The ship lane's construction is offered once the constructions before it are built.
        namespace p = scenes::progression;
        for (const auto& site : {p::kScannerStation, p::kContrabandExchange, p::kUpgradeStation, p::kCarLane2,
                                 p::kCarLane3, p::kShipLane})
            SaveBuilt(site);
        SaveSystemManager::SaveField(SavedKeys::kExchangeBuilding, true);
        SaveSystemManager::SaveField(SavedKeys::kTutorialIndex, 15);
        world_.BuildScene(scenes::BuildGameScene, "Game");
        lane = LaneIn(world_);
        // Each built construction shows the next one, which comes back built a frame later.
        if (!lane || !StepUntil([&] { return lane->gameObject().activeInTree(); }, 1)) return false;
        if (!lane || !GameManager::instance || !GameManager::instance->shipPrefab) return false;
        eng::Object& ship = *GameManager::instance->shipPrefab;
        auto* containers = ship.GetComponent<Ship>()->containersParent.get();
        for (int i = 0; i < containers->childCount(); ++i)
            containers->GetChild(i)->object().GetComponent<Konteineri>()->chancesOfBeingBad =
                i < badContainers ? 100.0f : -1.0f;
        return true;
    }

    // The lane, shown or not.
    static Customs* LaneIn(const eng::World& world) {
        for (eng::Object* root : world.roots()) {
            eng::Object* lane = root->name() == "ShipLane1" ? root : root->Find("ShipLane1");
            if (lane) return lane->GetComponent<Customs>();
        }
        return nullptr;
    }

    bool StepUntil(const std::function<bool()>& done, double seconds) {
        for (int i = static_cast<int>(seconds * 60); i > 0 && !done(); --i) world_.Step();
        return done();
    }
    void StepSeconds(double seconds) {
        StepUntil([] { return false; }, seconds);
    }

    Ship* AtBerth() const {
        const eng::Transform& berth = *lane->carLine;
        return berth.childCount() > 0 ? berth.GetChild(0)->object().GetComponent<Ship>() : nullptr;
    }
    // Waits for a ship at the berth and an armed pad, walks onto it and waits for the decision panel.
    Ship* Scan() {
        if (!StepUntil([&] { return lane->scannerTriggerPoint->activeSelf() && !lane->onHold && AtBerth(); },
                       60))
            return nullptr;
        if (!walker.WalkTo(lane->scannerTriggerPoint->transform().position(), 0.25f)) return nullptr;
        if (!StepUntil([&] { return lane->customsUI->activeSelf(); }, 5)) return nullptr;
        return AtBerth();
    }

    // Ship-local points turned into the world.
    eng::Vec3 OnShip(const Ship& ship, eng::Vec3 local) const {
        return ship.transform().TransformPoint(local);
    }
    eng::Vec3 DoorOutside(const Ship& ship) const {
        return OnShip(ship, DoorLocal() + eng::Vec3(1.4f, 0, 0));
    }
    eng::Vec3 DoorInside(const Ship& ship) const {
        return OnShip(ship, DoorLocal() + eng::Vec3(-1.4f, 0, 0));
    }
    eng::Vec3 CaptureSpot(const Konteineri& c) const {
        const auto& box = *c.boxCollider;
        return c.transform().TransformPoint(box.center) - eng::Vec3(0, box.center.y, 0);
    }
    bool Aboard(const Ship& ship) const {
        const eng::Vec3 local = ship.transform().InverseTransformPoint(walker.position());
        return std::abs(local.x) < 3.0f && std::abs(local.z) < 6.5f && walker.position().y > 0.2f;
    }
    // Through the door, onto the walkway.
    bool Board(const Ship& ship) {
        return walker.WalkTo(DoorOutside(ship)) && walker.WalkTo(DoorInside(ship)) && Aboard(ship);
    }
    bool Ashore(const Ship& ship) {
        return walker.WalkTo(DoorInside(ship)) && walker.WalkTo(DoorOutside(ship) + eng::Vec3(1.5f, 0, 0));
    }
    // Stands at the container until it is searched.
    bool Capture(Konteineri& c) {
        if (!walker.WalkTo(CaptureSpot(c), 0.25f)) return false;
        return StepUntil([&] { return c.status == ContainerStatus::Good; }, c.captureTime + 1);
    }
    int Carried() const { return PlayerController::instance->collectPointBone->childCount(); }
    MoneyPile& pile() const { return *lane->moneyPile; }
    int SavedPile() const {
        return SaveSystemManager::LoadField(SavedKeys::MoneyPile(pile().gameObject().name()), 0);
    }

    Customs* lane = nullptr;

private:
    eng::Vec3 DoorLocal() const {
        const Ship& ship = *GameManager::instance->shipPrefab->GetComponent<Ship>();
        return ship.shipDoor->localPosition();
    }
    eng::World& world_;

public:
    JoystickWalker walker;
};

}  // namespace game::test
