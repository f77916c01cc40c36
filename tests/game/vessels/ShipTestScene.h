#pragma once
// The test lane turned into a ship lane: a ship template with two containers (each with two looks, three
// cargo slots and a capture display), contraband-box and bomb templates, gate leaves, the wreck shown when
// the bomb goes off, and a player with a hand pile. The ship berths at the lane's place 0 (the scanner).
//
//   ship volume      (0, 1, 0) size (4, 3, 10)       containers at (0, 0, -3) and (0, 0, 3)
//   ashore           kAway (40, 0.5, 40)              exit point (0, 0, -30)
#include <string>
#include <vector>

#include "engine/ui/CanvasGroup.h"
#include "game/customs/LaneTestScene.h"
#include "game/customs/TimerBomb.h"
#include "game/customs/WeaponBox.h"
#include "game/player/PlayerController.h"
#include "game/vessels/Konteineri.h"
#include "game/vessels/ScannerVisual.h"
#include "game/vessels/Ship.h"

namespace game::test {

inline constexpr int kShipContrabandModels = 12;  // the ship group is the fourth of three each
inline constexpr int kContainers = 2;
inline constexpr float kContainerZ[kContainers] = {-3.0f, 3.0f};

class ShipLaneScene : public LaneScene {
protected:
    // A mesh whose materials follow the scan plane while its x-ray is on.
    eng::Object& Visual(eng::World& w, eng::Object* parent, const std::string& name) {
        eng::Object& o = Node(w, parent, name);
        o.AddComponent<eng::MeshRenderer>().SetSharedMaterial(eng::Material::Standard());
        o.AddComponent<ScannerVisual>().SetEnabled(false);
        return o;
    }

    eng::Object& MakeContainer(eng::World& w, eng::Object& parent, Ship& ship, int index) {
        eng::Object& root = Node(w, &parent, "Container" + std::to_string(index), {0, 0, kContainerZ[index]});
        auto& container = root.AddComponent<Konteineri>();
        container.ship = eng::Ref<Ship>(ship);
        container.chancesOfBeingBad = containerChances[static_cast<std::size_t>(index)];
        Volume(root, {3, 2, 2.5f}).center = {0, 1, 0};
        for (int m = 0; m < 2; ++m) {
            eng::Object& model = Visual(w, &root, "Model" + std::to_string(m));
            Visual(w, &model, "Door0").GetComponent<ScannerVisual>()->conDoors = true;
            Visual(w, &model, "Door1").GetComponent<ScannerVisual>()->conDoors = true;
            Visual(w, &model, "Roof").GetComponent<ScannerVisual>()->conDoors = true;
            model.GetComponent<ScannerVisual>()->conDoors = false;
            container.models.emplace_back(model);
        }
        eng::Object& items = Node(w, &root, "Items");
        container.items = eng::Ref<eng::Transform>(items.transform());
        for (int s = 0; s < 3; ++s) {
            auto& slot = CargoSlot(w, items, "Slot" + std::to_string(s), kShipContrabandModels,
                                   {0, 0.5f, -0.8f + 0.8f * static_cast<float>(s)});
            slot.forCar = false;
            slot.forShip = true;
            container.carItems.emplace_back(slot);
        }
        container.triggerIcon = eng::Ref<eng::Object>(Node(w, &root, "Icon", {0, 3, 0}));
        container.indicator = eng::Ref<eng::Object>(Node(w, &root, "Indicator", {0, 4, 0}));
        eng::Object& ui = Node(w, &root, "CaptureUI", {0, 2.5f, 0});
        container.UI = eng::Ref<eng::Object>(ui);
        container.canvasGroup = eng::Ref<eng::CanvasGroup>(ui.AddComponent<eng::CanvasGroup>());
        eng::Object& frame = Node(w, &ui, "Frame");
        frame.AddComponent<eng::Image>();
        container.fill = eng::Ref<eng::Image>(Fill(w, frame));
        return root;
    }

    eng::Object& MakeShipTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("Ship", &w.templates());
        root.SetTag("Ship");
        auto& ship = root.AddComponent<Ship>();
        Volume(root, {4, 3, 10}).center = {0, 1, 0};
        root.AddComponent<eng::Rigidbody>().isKinematic = true;
        ship.shipDoor = eng::Ref<eng::Transform>(Node(w, &root, "Door", {2, 0.5f, 0}).transform());
        ship.bombSpawnPoint = eng::Ref<eng::Transform>(Node(w, &root, "BombPoint", {0, 2, -5}).transform());
        eng::Object& containers = Node(w, &root, "Containers");
        ship.containersParent = eng::Ref<eng::Transform>(containers.transform());
        for (int i = 0; i < kContainers; ++i) MakeContainer(w, containers, ship, i);
        return root;
    }

    eng::Object& MakeWeaponBoxTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("WeaponBox", &w.templates());
        root.SetTag("Weapon");
        auto& box = root.AddComponent<WeaponBox>();
        box.boxModel = eng::Ref<eng::Transform>(Node(w, &root, "Body").transform());
        box.lid = eng::Ref<eng::Transform>(Node(w, &root, "Lid", {0, 0.4f, 0}).transform());
        box.throwPoint = eng::Ref<eng::Transform>(Node(w, &root, "ThrowPoint", {0, 0.6f, 0}).transform());
        return root;
    }

    eng::Object& MakeBombTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("Bomb", &w.templates());
        auto& bomb = root.AddComponent<TimerBomb>();
        bomb.dynamite = eng::Ref<eng::Object>(Node(w, &root, "Dynamite"));
        bomb.explosion = eng::Ref<eng::Object>(Node(w, &root, "Explosion"));
        bomb.explosion->SetActive(false);
        return root;
    }

    // `more` adds to the scene after the ship lane is set up.
    void BuildShipLane(const std::function<void(eng::World&)>& more = {}) {
        Build([&](eng::World& w) {
            gm->shipArriveTime = shipArriveTime;
            gm->trainArriveTime = trainArriveTime;
            gm->maxStack = maxStack;
            gm->shipPrefab = eng::Ref<eng::Object>(MakeShipTemplate(w));
            gm->weaponBoxPrefab = eng::Ref<eng::Object>(MakeWeaponBoxTemplate(w));
            gm->bomb = eng::Ref<eng::Object>(MakeBombTemplate(w));
            lane->type = CustomType::Ships;
            lane->maxCar = 1;
            eng::Object& laneObject = lane->gameObject();
            for (int i = 0; i < 2; ++i)
                lane->gateDoors.emplace_back(
                    Node(w, &laneObject, "GateLeaf" + std::to_string(i), {0, 0, -12}).transform());
            eng::Object& wreck = Node(w, &laneObject, "Wreck", {-5, 0, -6});
            wreck.SetActive(false);
            lane->brokenRoads = eng::Ref<eng::Object>(wreck);
            lane->railsToHide = {lane->roads};

            auto& hero = player->AddComponent<PlayerController>();
            hero.collectPointBone =
                eng::Ref<eng::Transform>(Node(w, player, "Hands", {0, 1, 0.5f}).transform());
            if (more) more(w);
        });
    }

    Ship* ShipAtBerth() const {
        return lane->carLine->childCount() > 0 ? lane->carLine->GetChild(0)->object().GetComponent<Ship>()
                                               : nullptr;
    }
    // Waits for a ship to berth, stands on the scanner pad and opens the decision; the ship, or nullptr.
    Ship* ScanShip() {
        if (!ScanWithPlayer()) return nullptr;
        return ShipAtBerth();
    }
    static Konteineri& ContainerOf(Ship& ship, int index) {
        return *ship.containersList[static_cast<std::size_t>(index)];
    }
    static bool WaitingForCapture(const Konteineri& c) { return c.boxCollider && c.boxCollider->enabled(); }
    eng::Vec3 ContainerSpot(Ship& ship, int index) const {
        return ship.transform().position() + eng::Vec3(0, 0.5f, kContainerZ[index]);
    }
    eng::Vec3 DeckSpot(Ship& ship) const { return ship.transform().position() + eng::Vec3(1.5f, 0.5f, 0); }
    int InHands() const { return PlayerController::instance->HandPileCount(); }
    int BadItemsOf(const Konteineri& c) const {
        int n = 0;
        for (const auto& slot : c.carItems) n += slot && slot->itemType == ItemType::Bad ? 1 : 0;
        return n;
    }
    // Stands at a marked container until its contraband has flown into the hands.
    bool Capture(Ship& ship, int index) {
        Konteineri& c = ContainerOf(ship, index);
        PutPlayer(ContainerSpot(ship, index));
        return StepUntil([&] { return c.status == ContainerStatus::Good; }, c.captureTime + 2);
    }

    // Authored before BuildShipLane; the defaults make the first container bad and the second clean.
    std::vector<float> containerChances{100, -1};
    float shipArriveTime = 1.0f;
    float trainArriveTime = 2.0f;
    int maxStack = 5;
};

}  // namespace game::test
