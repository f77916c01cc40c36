/*
 * Builds a complete customs lane in code, so that a test can run cars through it without a scene
 * file. A test sets the plain fields of the fixture, calls Build once, and then alternates helpers
 * that step the world with checks on it. Build copies those fields into the new components and
 * keeps raw pointers to the fittings, and the helpers work through these pointers. They are null
 * before Build, so nothing that reads the lane, a pad or the player may be called earlier.
 */
#pragma once
// A small car lane for customs tests: the managers, a car template with four bodies, three cargo slots and
// a terrorist body, and one lane along -z with every fitting (road, line, scanner with its pad, decision
// panel, leave-out volume, barrier with its pad, repair pad, money pile, close-up camera). A stand-in
// player (tag "Player", a small movable box) is teleported onto and off the pads.
//
//   place i of the line     (0, 0, 3i)        spawn point (0, 0, 20)
//   scanner volume          (0, 0, 0)         scanner pad (5, 0, 0) inside the leave-out volume
//   mid point               (0, 0, -8)        barrier (0, 0, -10), its pad (5, 0, -10), repair pad (-5, 0,
//   -10) exit point              (0, 0, -30)       money pile (8, 0, -8)
#include <cmath>
#include <functional>
#include <string>

#include "engine/camera/VirtualCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/GameTestSupport.h"
#include "game/core/GameManager.h"
#include "game/core/PlayStats.h"
#include "game/customs/Car.h"
#include "game/customs/CarItem.h"
#include "game/customs/Customs.h"
#include "game/customs/LeaveOutTrigger.h"
#include "game/customs/RepairTrigger.h"
#include "game/customs/RoadAnimations.h"
#include "game/customs/ScanControl.h"
#include "game/customs/Scanner.h"
#include "game/customs/ScannerTrigger.h"
#include "game/customs/SchlagAnimations.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/MoneyPile.h"

namespace game::test {

inline constexpr int kBodies = 4;
inline constexpr int kBadModels = 6;   // two contraband groups: lane levels 1 and 2
inline constexpr int kGoodModels = 3;  // the last is never chosen

class LaneScene : public GameTest {
protected:
    // The position is local, so a nested node adds up with its parents: BarrierPad at (5, 0, 0)
    // under Barrier at (0, 0, -10) stands at (5, 0, -10), which is where BarrierPadSpot sends the
    // player. A null parent makes a root object.
    eng::Object& Node(eng::World& w, eng::Object* parent, const std::string& name,
                      eng::Vec3 at = eng::Vec3(0)) {
        eng::Object& o = w.CreateObject(name, parent);
        o.transform().SetLocalPosition(at);
        return o;
    }
    // A mesh with a scan feed; `active` false authors it hidden.
    eng::Object& Scanned(eng::World& w, eng::Object* parent, const std::string& name, bool onCar,
                         bool active) {
        eng::Object& o = Node(w, parent, name);
        o.AddComponent<eng::MeshRenderer>().SetSharedMaterial(eng::Material::Standard());
        auto& scan = o.AddComponent<ScanControl>();
        scan.onCar = onCar;
        // Starts disabled, so that an enabled feed later on can only come from the running game.
        // The scanner tests read exactly this flag to tell whether an object is being x-rayed.
        scan.SetEnabled(false);
        o.SetActive(active);
        return o;
    }
    // Gives a pad its progress image, empty at the start. The pad component still has to be
    // pointed at the returned image, which each caller does through its `fill` field.
    eng::Image& Fill(eng::World& w, eng::Object& pad) {
        auto& image = Node(w, &pad, "Fill").AddComponent<eng::Image>();
        image.fillAmount = 0;
        return image;
    }
    // Makes a trigger box, which reports overlaps instead of blocking, so cars and the player can
    // enter it. The box is returned for callers that must shift its centre, as the car template
    // does.
    eng::BoxCollider& Volume(eng::Object& o, eng::Vec3 size) {
        auto& box = o.AddComponent<eng::BoxCollider>();
        box.size = size;
        box.SetIsTrigger(true);
        return box;
    }

    // A cargo slot with its hidden contraband (child 0) and goods (child 1) models.
    CarItem& CargoSlot(eng::World& w, eng::Object& parent, const std::string& name, int badModels,
                       eng::Vec3 at = eng::Vec3(0)) {
        eng::Object& slotObject = Node(w, &parent, name, at);
        auto& slot = slotObject.AddComponent<CarItem>();
        // Must be created before "Good": the two groups are told apart by child index, 0 for
        // contraband and 1 for goods.
        eng::Object& bad = Node(w, &slotObject, "Bad");
        bad.SetActive(false);
        // The models are hidden one by one as well as through their group, so showing one takes
        // two steps: activate the group and activate the chosen model.
        for (int m = 0; m < badModels; ++m) Scanned(w, &bad, "Contraband" + std::to_string(m), false, false);
        eng::Object& good = Node(w, &slotObject, "Good");
        good.SetActive(false);
        for (int m = 0; m < kGoodModels; ++m) Scanned(w, &good, "Goods" + std::to_string(m), false, false);
        return slot;
    }

    // Assembles the car that Build hands to the GameManager as its prefab. It hangs under the
    // world's templates and not in the lane, so it never counts as a queued car. Bodies, cargo
    // models, bomb, fire trail and terrorist body start hidden; what a car shows is chosen by the
    // game when it sets the car up.
    eng::Object& MakeCarTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("Car", &w.templates());
        root.SetTag("Car");
        auto& car = root.AddComponent<Car>();
        car.chancesOfBeingBad = chancesOfBeingBad;
        auto& box = Volume(root, {1.8f, 1.2f, 2.4f});
        // Half the height of 1.2, so the box stands on the ground and spans y 0 to 1.2. With a
        // length of 2.4 and places 3 apart, queued cars keep a gap of 0.6.
        box.center = {0, 0.6f, 0};
        // Kinematic, so gravity and contacts leave the car alone and only code, such as a tween,
        // moves it.
        root.AddComponent<eng::Rigidbody>().isKinematic = true;
        for (int i = 0; i < kBodies; ++i) Scanned(w, &root, "Body" + std::to_string(i), true, false);
        Node(w, &root, "Placeholder").AddComponent<eng::MeshRenderer>();
        eng::Object& cargo = Node(w, &root, "Cargo");
        for (int s = 0; s < 3; ++s)
            car.carItems.emplace_back(CargoSlot(w, cargo, "Slot" + std::to_string(s), kBadModels));
        eng::Object& props = Node(w, &root, "Props");
        car.bombProp = eng::Ref<eng::Object>(Scanned(w, &props, "Bomb", true, false));
        car.bombProp->GetComponent<ScanControl>()->Dynamite = true;
        car.fireTrail = eng::Ref<eng::Object>(Node(w, &props, "FireTrail"));
        car.fireTrail->SetActive(false);
        // The parent is hidden but its two meshes are active, so activating the parent alone shows
        // the whole body. The parent carries a mesh and a scan feed of its own, which makes three
        // objects to clear after a scan.
        eng::Object& terrorist = Scanned(w, &root, "TerroristBody", true, false);
        Scanned(w, &terrorist, "Mesh0", true, true);
        Scanned(w, &terrorist, "Mesh1", true, true);
        return root;
    }

    // `more` adds to the scene while it is built (before any hook runs); the first frame is stepped.
    void Build(const std::function<void(eng::World&)>& more = {}) {
        // A static counter outlives the world of one test. Without this reset, a test that expects
        // 0 and then 1 handled vehicles would depend on which tests ran before it.
        PlayStats::vehiclesHandled = 0;
        world.BuildScene([&](eng::World& w) {
            gm = &w.CreateObject("GameManager").AddComponent<GameManager>();
            // From here the fixture's fields are copied into the manager. Changing them after
            // Build has no effect on the scene; a test must then write to `gm` or `lane` directly.
            gm->indexForTutorialCars = tutorialCarsIndex;
            gm->chancesOfTerrorist = chancesOfTerrorist;
            gm->carSpeed = carSpeed;
            gm->scanTime = scanTime;
            gm->carPrefab = eng::Ref<eng::Object>(MakeCarTemplate(w));
            eng::Object& money = w.CreateObject("Money", &w.templates());
            money.AddComponent<eng::MeshRenderer>();
            gm->moneyPrefab = eng::Ref<eng::Object>(money);

            eng::Object& laneObject = Node(w, nullptr, "TestLane");
            lane = &laneObject.AddComponent<Customs>();
            lane->customLevel = laneLevel;
            eng::Object& roads = Node(w, &laneObject, "Roads");
            for (int i = 0; i < 2; ++i)
                Node(w, &roads, "Piece" + std::to_string(i), {0, 0, -6.0f * i})
                    .AddComponent<RoadAnimations>();
            lane->roads = eng::Ref<eng::Object>(roads);
            // Queued cars are children of CarLine. QueueOf counts them there, and a car that is
            // let through is taken out of it, so nothing else may be parented to this node.
            eng::Object& line = Node(w, &Node(w, &laneObject, "Line"), "CarLine");
            lane->carLine = eng::Ref<eng::Transform>(line.transform());
            lane->carSpawnPoint =
                eng::Ref<eng::Transform>(Node(w, &laneObject, "Spawn", {0, 0, 20}).transform());
            lane->midPoint = eng::Ref<eng::Transform>(Node(w, &laneObject, "Mid", {0, 0, -8}).transform());
            lane->exitPoint = eng::Ref<eng::Transform>(Node(w, &laneObject, "Exit", {0, 0, -30}).transform());

            eng::Object& scannerObject = Node(w, &laneObject, "Scanner");
            scanner = &scannerObject.AddComponent<Scanner>();
            Volume(scannerObject, {3, 2, 1.5f});
            // The arch starts at z 3, the same spot as PointReset, and PointA lies at z -3. A
            // sweep therefore covers 6 units, and the reset brings the arch back to where it was
            // authored.
            eng::Object& arch = Node(w, &scannerObject, "Arch", {0, 0, 3});
            arch.AddComponent<eng::MeshRenderer>();
            scanner->model = eng::Ref<eng::Transform>(arch.transform());
            // A child of the arch, so the plane travels with it. The x-ray takes its position from
            // this plane, which is why it must not be parented to the fixed scanner.
            lane->scannerPlane = eng::Ref<eng::Transform>(Node(w, &arch, "ScanPlane").transform());
            scanner->pointReset =
                eng::Ref<eng::Transform>(Node(w, &scannerObject, "PointReset", {0, 0, 3}).transform());
            scanner->pointA =
                eng::Ref<eng::Transform>(Node(w, &scannerObject, "PointA", {0, 0, -3}).transform());
            scanner->panel = eng::Ref<eng::Object>(Node(w, &scannerObject, "Panel"));
            scanner->noImageSign = eng::Ref<eng::Object>(Node(w, &scannerObject, "NoImageSign"));
            // The scanner sits at the origin, so local and world position agree here. The pad's
            // volume spans x 4.25 to 5.75, well within the leave-out volume's 3 to 7: a player on
            // the pad is in both.
            eng::Object& pad = Node(w, &scannerObject, "ScannerPad", {5, 0, 0});
            scannerPad = &pad.AddComponent<ScannerTrigger>();
            scannerPad->fill = eng::Ref<eng::Image>(Fill(w, pad));
            Volume(pad, {1.5f, 2, 1.5f});
            lane->scanner = eng::Ref<Scanner>(*scanner);
            lane->scannerTriggerPoint = eng::Ref<eng::Object>(pad);
            lane->decisionTrigger = eng::Ref<eng::Object>(Node(w, &scannerObject, "DecisionPads"));

            eng::Object& leave = Node(w, &laneObject, "LeaveOut", {5, 0, 0});
            lane->leaveOutTrigger = eng::Ref<LeaveOutTrigger>(leave.AddComponent<LeaveOutTrigger>());
            Volume(leave, {4, 3, 4});

            eng::Object& ui = Node(w, nullptr, "CustomsUI");
            for (int b = 0; b < 2; ++b) {
                eng::Object& button = Node(w, &ui, b == 0 ? "Yes" : "No");
                Node(w, &button, "Icon");
                Node(w, &button, "Hint").SetActive(false);
                auto& btn = button.AddComponent<eng::Button>();
                (b == 0 ? lane->buttonYes : lane->buttonNo) = eng::Ref<eng::Button>(btn);
            }
            // The buttons run the same methods that tests call directly on the lane. Both
            // references must be set by the loop above before a listener can be added.
            lane->buttonYes->onClick.Add(*lane, &Customs::Accept);
            lane->buttonNo->onClick.Add(*lane, &Customs::Reject);
            lane->customsUI = eng::Ref<eng::Object>(ui);
            // PanelShown reads this flag, so the panel has to start closed for a later "shown" to
            // mean anything.
            ui.SetActive(false);
            lane->customsCamera = eng::Ref<eng::VirtualCamera>(
                Node(w, &laneObject, "CustomsCamera").AddComponent<eng::VirtualCamera>());

            eng::Object& barrier = Node(w, &laneObject, "Barrier", {0, 0, -10});
            barrierLooks = &barrier.AddComponent<SchlagAnimations>();
            eng::Object& post = Node(w, &barrier, "Post");
            Node(w, &post, "Damage").SetActive(false);
            eng::Object& boom = Node(w, &barrier, "Boom", {0, 1, 0});
            Node(w, &boom, "Damage").SetActive(false);
            barrierLooks->baseModel = eng::Ref<eng::Transform>(post.transform());
            barrierLooks->stick = eng::Ref<eng::Transform>(boom.transform());
            barrierLooks->parts = {eng::Ref<eng::Transform>(post.transform()),
                                   eng::Ref<eng::Transform>(boom.transform())};
            // The landing points belong to the lane and not to the barrier, so they stay in place
            // whatever happens to the barrier's own parts.
            barrierLooks->jumpPoints = {
                eng::Ref<eng::Transform>(Node(w, &laneObject, "Land0", {-4, 0, -14}).transform()),
                eng::Ref<eng::Transform>(Node(w, &laneObject, "Land1", {4, 0, -15}).transform())};
            barrierLooks->partsDefaultPositionY = {0, 0};
            barrierLooks->mainVFX = {eng::Ref<eng::Object>(Node(w, &barrier, "Fire"))};
            barrierLooks->mainVFX[0]->SetActive(false);
            lane->schlagAnimations = eng::Ref<SchlagAnimations>(*barrierLooks);
            eng::Object& barrierPad = Node(w, &barrier, "BarrierPad", {5, 0, 0});
            barrierTrigger = &barrierPad.AddComponent<SchlagTrigger>();
            barrierTrigger->fill = eng::Ref<eng::Image>(Fill(w, barrierPad));
            // The same boom that SchlagAnimations holds as its stick: the pad and the barrier's
            // animations act on one shared transform.
            barrierTrigger->schlahStick = eng::Ref<eng::Transform>(boom.transform());
            Volume(barrierPad, {1.5f, 2, 1.5f});
            lane->schlagTrigger = eng::Ref<SchlagTrigger>(*barrierTrigger);

            eng::Object& repairPad = Node(w, &laneObject, "RepairPad", {-5, 0, -10});
            repair = &repairPad.AddComponent<RepairTrigger>();
            repair->fill = eng::Ref<eng::Image>(Fill(w, repairPad));
            // Repair works on the same SchlagAnimations as the lane, so what one does to the
            // barrier is seen by the other.
            repair->SchlagAnimations = eng::Ref<SchlagAnimations>(*barrierLooks);
            Volume(repairPad, {1.5f, 2, 1.5f});
            lane->repairTrigger = eng::Ref<RepairTrigger>(*repair);

            eng::Object& pileObject = Node(w, &laneObject, "TestLanePile", {8, 0, -8});
            pile = &pileObject.AddComponent<MoneyPile>();
            for (int i = 0; i < 10; ++i) Node(w, &pileObject, "Bundle" + std::to_string(i), {0, 0.1f * i, 0});
            lane->moneyPile = eng::Ref<MoneyPile>(*pile);

            // Starts at kAway, outside the pads, so no pad begins to fill before a test calls
            // PutPlayer.
            player = &Node(w, nullptr, "Player", kAway);
            player->SetTag("Player");
            // The player needs a body and a collider to be noticed by the trigger volumes. Being
            // kinematic, it stays exactly where it is teleported instead of falling.
            player->AddComponent<eng::Rigidbody>().isKinematic = true;
            player->AddComponent<eng::BoxCollider>().size = eng::Vec3(0.5f);

            // Runs last, so the callback can already use `lane`, `scanner`, `player` and the other
            // pointers. An empty function is skipped.
            if (more) more(w);
        });
        world.Step();  // every fitting has started: the pads are hidden until something shows them
    }

    // Converts time to frames at 60 per second and rounds up, so at least the given time passes:
    // 2.01 s gives 120.6 and so 121 frames. The small subtraction keeps a product a hair above a
    // whole number, through floating-point error, from costing an extra frame.
    void StepSeconds(double seconds) {
        StepFrames(world, static_cast<int>(std::ceil(seconds * 60.0 - 1e-6)));
    }
    // Steps until `done` holds; false if it never did within `seconds`.
    bool StepUntil(const std::function<bool()>& done, double seconds) {
        // The condition is tested before each step and once more after the last. If it already
        // holds, no time passes at all; with 3 s there are at most 180 steps.
        for (int i = static_cast<int>(seconds * 60.0); i > 0; --i) {
            if (done()) return true;
            world.Step();
        }
        return done();
    }
    // Only sets the position. The world has to be stepped afterwards before a pad can react.
    void PutPlayer(eng::Vec3 at) { player->transform().SetPosition(at); }
    eng::Vec3 ScannerPadSpot() const { return {5, 0.5f, 0}; }
    eng::Vec3 BarrierPadSpot() const { return {5, 0.5f, -10}; }
    eng::Vec3 RepairPadSpot() const { return {-5, 0.5f, -10}; }

    // Reads the pad's own flag, not those of its parents; the scanner above it is not hidden by
    // this scene.
    bool PadShown() const { return scannerPad->gameObject().activeSelf(); }
    bool PanelShown() const { return lane->customsUI->activeSelf(); }
    // A car is at rest when no tween moves it.
    bool AtRest(const Car& car) const { return !eng::Tween::IsTweening(car.transform()); }
    // True when exactly n cars stand still in the line. The lane's counter and the number of
    // children must agree, so a car that is half in or half out of the queue makes it false. With
    // n at 0 it checks for an empty line.
    bool QueueOf(int n) const {
        if (lane->currentNumber != n || lane->carLine->childCount() != n) return false;
        for (int i = 0; i < n; ++i)
            if (!lane->CarAt(i) || !AtRest(*lane->CarAt(i))) return false;
        return true;
    }
    // Waits for a car at the scanner and a shown pad, then stands on the pad until the decision panel opens.
    bool ScanWithPlayer() {
        // Up to 60 s for the car to arrive, then up to 5 s for the pad to fill. The player is left
        // standing on the pad, so a test that needs it gone must move it away.
        if (!StepUntil([&] { return PadShown(); }, 60)) return false;
        PutPlayer(ScannerPadSpot());
        return StepUntil([&] { return PanelShown(); }, 5);
    }

    // Far beyond the pads and the leave-out volume, which ends at x 7.
    static constexpr eng::Vec3 kAway{40, 0.5f, 40};

    // Authored before Build.
    int chancesOfBeingBad = 0;
    // Tests use 0 or 100 for both chances, which takes the luck out of the draw: 0 and 0 give a
    // good car, 100 and 0 a bad one, 100 and 100 a terrorist.
    float chancesOfTerrorist = 0;
    int tutorialCarsIndex = 2;  // past the two teaching cars
    int laneLevel = 1;
    // Works as a duration: a larger value makes a car slower to leave. ScannerResetTest counts on
    // an accepted car being gone after 0.25 + carSpeed * 0.5 seconds, 1.25 s at this default.
    float carSpeed = 2.0f;
    // Other times are fractions of this one. At 3 s the sweep takes 0.9 s, and a search
    // assistant's scan is decided after about 1.6 s.
    float scanTime = 3.0f;

    // Borrowed pointers into the world, set by Build and never deleted here.
    GameManager* gm = nullptr;
    Customs* lane = nullptr;
    Scanner* scanner = nullptr;
    ScannerTrigger* scannerPad = nullptr;
    SchlagAnimations* barrierLooks = nullptr;
    SchlagTrigger* barrierTrigger = nullptr;
    RepairTrigger* repair = nullptr;
    MoneyPile* pile = nullptr;
    eng::Object* player = nullptr;
};

}  // namespace game::test
