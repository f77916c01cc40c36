#pragma once
// A train lane for tests: the car-lane test scene turned into a train lane (one train at a time), a train
// template with a locomotive and wagons of seated passengers, a bomb template, the rails and their wreck, and
// the police car with the player's prisoner line.
//
//   platform (place 0) (0, 0, 0) inside the scanner volume; spawn (0, 0, 20); exit (0, 0, -30)
//   wagon w spans z -6w - 2.5 .. -6w + 2.5 at x 0, its doors and entrance on the +x side; the locomotive at z
//   5 seat s of a wagon at (0, 0.5, 1.6 - 1.6 s) in the wagon; the inside volume covers the seats police car
//   and prisoner line as in PoliceTestScene.h; the stand-in player has a PlayerController
#include <string>
#include <vector>

#include "engine/anim/Animator.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "game/camera/Fader.h"
#include "game/customs/CarItem.h"
#include "game/customs/LaneTestScene.h"
#include "game/customs/TimerBomb.h"
#include "game/police/PoliceTestScene.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"
#include "game/vessels/WagonEnter.h"

namespace game::test {

inline constexpr int kTrainBadModels = 9;  // the passengers' contraband group is models 6-8

class TrainScene : public LaneScene {
protected:
    // Seat s of wagon w holds a bad passenger when seats[w][s] is true.
    std::vector<std::vector<bool>> seats{{false, true, false}};
    float trainArriveTime = 2.0f;

    static eng::Vec3 SeatLocal(int s) { return {0, 0.5f, 1.6f - 1.6f * static_cast<float>(s)}; }

    eng::Object& MakePassenger(eng::World& w, eng::Object& seatsParent, int s, bool bad) {
        eng::Object& o = Node(w, &seatsParent, "Passenger" + std::to_string(s), SeatLocal(s));
        o.transform().SetLocalEulerAngles({0, 90, 0});  // facing the aisle toward the doors
        auto& p = o.AddComponent<Passenger>();
        p.chancesOfBeingBad = bad ? 100 : -1;
        auto& capsule = o.AddComponent<eng::CapsuleCollider>();
        capsule.radius = 0.6f;
        capsule.SetIsTrigger(true);
        capsule.SetEnabled(false);
        auto& animator = o.AddComponent<eng::Animator>();
        animator.AddParameter("random", eng::Animator::Kind::Int);
        animator.AddParameter("caught", eng::Animator::Kind::Bool);
        animator.AddState("Seated", 1.0f, true);
        p.animator = eng::Ref<eng::Animator>(animator);
        p.indicator = eng::Ref<eng::Object>(Node(w, &o, "Indicator", {0, 2, 0}));
        eng::Object& display = Node(w, &o, "Display", {0, 2, 0});
        eng::Object& capture = Node(w, &display, "Capture");
        p.canvasGroup = eng::Ref<eng::CanvasGroup>(capture.AddComponent<eng::CanvasGroup>());
        eng::Object& frame = Node(w, &capture, "Frame");
        frame.AddComponent<eng::Image>();
        auto& fill = Node(w, &frame, "Fill").AddComponent<eng::Image>();
        fill.fillAmount = 0;
        p.fill = eng::Ref<eng::Image>(fill);

        eng::Object& luggage = Node(w, &o, "Luggage", {0, 0, 0.4f});
        luggage.AddComponent<eng::MeshRenderer>().SetSharedMaterials(
            {eng::Material::Standard(), eng::Material::Luggage()});
        eng::Object& slotObject = Node(w, &luggage, "Weapon");
        auto& slot = slotObject.AddComponent<CarItem>();
        slot.forCar = false;
        slot.forTrain = true;
        eng::Object& badModels = Node(w, &slotObject, "Bad");
        badModels.SetActive(false);
        for (int m = 0; m < kTrainBadModels; ++m)
            Scanned(w, &badModels, "Contraband" + std::to_string(m), false, false);
        eng::Object& goodModels = Node(w, &slotObject, "Good");
        goodModels.SetActive(false);
        for (int m = 0; m < kGoodModels; ++m)
            Scanned(w, &goodModels, "Goods" + std::to_string(m), false, false);
        p.weapon = eng::Ref<CarItem>(slot);
        return o;
    }

    eng::Object& MakeTrainTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("Train", &w.templates());
        root.SetTag("Train");
        auto& train = root.AddComponent<Train>();
        auto& box = Volume(root, {2, 2, 8});
        box.center = {0, 1, 0};
        root.AddComponent<eng::Rigidbody>().isKinematic = true;
        eng::Object& parts = Node(w, &root, "Parts");
        train.parts = eng::Ref<eng::Object>(parts);
        auto& loco = Node(w, &parts, "Loco", {0, 1, 5});
        loco.AddComponent<eng::MeshRenderer>().SetSharedMaterial(eng::Material::Standard());
        auto& locoScan = loco.AddComponent<ScanControl>();
        locoScan.forTrain = true;
        locoScan.SetEnabled(false);
        Node(w, &parts, "Buffer");  // a part without an x-ray feed
        eng::Object& entrance = Node(w, &root, "Entrance", {1, 1, 0});
        auto& blocker = entrance.AddComponent<eng::BoxCollider>();
        blocker.size = {0.2f, 2, 2};
        train.enterCollider = eng::Ref<eng::BoxCollider>(blocker);
        train.bombSpawnPoint = eng::Ref<eng::Transform>(Node(w, &root, "BombSpawn", {0, 1, -4}).transform());

        for (std::size_t wi = 0; wi < seats.size(); ++wi) {
            eng::Object& wagonObject =
                Node(w, &root, "Wagon" + std::to_string(wi), {0, 0, -6.0f * static_cast<float>(wi)});
            auto& wagon = wagonObject.AddComponent<Wagon>();
            eng::Object& shell = Node(w, &wagonObject, "Shell");  // child 0
            auto& fader = shell.AddComponent<Fader>();
            fader.useNative = false;
            eng::Object& roof = Node(w, &shell, "Roof", {0, 2, 0});
            auto& roofLooks = roof.AddComponent<eng::MeshRenderer>();
            roofLooks.SetSharedMaterial(eng::Material::Transparent());
            auto& roofScan = roof.AddComponent<ScanControl>();
            roofScan.forTrain = true;
            roofScan.SetEnabled(false);
            fader.ObjectsToDisappear = {eng::Ref<eng::MeshRenderer>(roofLooks)};
            wagon.fader = eng::Ref<Fader>(fader);
            eng::Object& seatsParent = Node(w, &wagonObject, "Seats");
            wagon.passengerParent = eng::Ref<eng::Transform>(seatsParent.transform());
            for (std::size_t s = 0; s < seats[wi].size(); ++s)
                MakePassenger(w, seatsParent, static_cast<int>(s), seats[wi][s]);
            for (float dz : {-0.6f, 0.6f}) {
                eng::Object& slot = Node(w, &wagonObject, "DoorSlot", {1, 1, dz});
                wagon.doors.emplace_back(Node(w, &slot, "Door").transform());
            }
            eng::Object& inside = Node(w, &wagonObject, "Inside");
            auto& enter = inside.AddComponent<WagonEnter>();
            auto& insideVolume = Volume(inside, {1.6f, 2, 5});
            insideVolume.center = {0, 1, 0};
            wagon.wagonEnter = eng::Ref<WagonEnter>(enter);
            wagon.wagonCam = eng::Ref<eng::VirtualCamera>(
                Node(w, &wagonObject, "WagonCam", {-3, 4, 0}).AddComponent<eng::VirtualCamera>());
            train.wagons.emplace_back(wagon);
        }
        return root;
    }

    eng::Object& MakeBombTemplate(eng::World& w) {
        eng::Object& root = w.CreateObject("Bomb", &w.templates());
        auto& bomb = root.AddComponent<TimerBomb>();
        bomb.dynamite = eng::Ref<eng::Object>(Node(w, &root, "Dynamite"));
        eng::Object& blast = Node(w, &root, "Explosion");
        blast.SetActive(false);
        bomb.explosion = eng::Ref<eng::Object>(blast);
        return root;
    }

    void BuildTrainLane(const std::function<void(eng::World&)>& more = {}) {
        Build([&](eng::World& w) {
            lane->type = CustomType::Trains;
            lane->maxCar = 1;
            gm->trainArriveTime = trainArriveTime;
            gm->trainPrefab = eng::Ref<eng::Object>(MakeTrainTemplate(w));
            gm->bomb = eng::Ref<eng::Object>(MakeBombTemplate(w));
            barrierTrigger->forTrain = true;
            eng::Object& wreck = Node(w, &lane->gameObject(), "BrokenRails", {0, 0, -14});
            wreck.SetActive(false);
            lane->brokenRoads = eng::Ref<eng::Object>(wreck);
            lane->railsToHide = {eng::Ref<eng::Object>(Node(w, &lane->gameObject(), "Rails", {0, 0, -14}))};
            kit.AddPlayer(w, *player);
            kit.AddPoliceCar(w, *gm);
            if (more) more(w);
        });
    }

    // The train at the platform, at rest with its status known.
    Train* TrainAt() const {
        if (lane->carLine->childCount() == 0) return nullptr;
        return lane->carLine->GetChild(0)->object().GetComponent<Train>();
    }
    bool TrainReady() {
        Train* t = TrainAt();
        return t && PadShown() && !eng::Tween::IsTweening(t->transform());
    }
    // Builds, waits for the first train and scans it with the player until the decision panel opens.
    Train& ScannedTrain() {
        BuildTrainLane();
        EXPECT_TRUE(ScanWithPlayer());
        Train* t = dynamic_cast<Train*>(lane->scanner->vehicle.get());
        EXPECT_NE(t, nullptr);
        return *t;
    }
    Wagon& FirstWagon(Train& t) const { return *t.FirstWagon(); }
    Passenger* Seat(Wagon& wagon, int s) const {
        return s < static_cast<int>(wagon.passengers.size()) ? wagon.passengers[s].get() : nullptr;
    }

    static float LuggageOrigin(const Passenger& p) {
        auto* renderer = p.weapon->transform().parent()->object().GetComponent<eng::MeshRenderer>();
        return renderer->material(1)->GetFloat("origin");
    }
    static float ShellTransparency(Wagon& wagon) {
        return wagon.fader->ObjectsToDisappear[0]->material(0)->GetFloat("_Transparency");
    }
    // Where the player stands to touch seat s of the first wagon (inside it).
    eng::Vec3 AtSeat(Wagon& wagon, int s) const {
        return wagon.transform().TransformPoint(SeatLocal(s)) + eng::Vec3(0.3f, 0, 0);
    }
    // Stands at an exposed bad passenger until its prisoner is made.
    bool Catch(Wagon& wagon, int s) {
        Passenger* p = Seat(wagon, s);
        if (!p) return false;
        eng::Ref<Passenger> ref(p);
        PutPlayer(AtSeat(wagon, s));
        return StepUntil([&] { return !ref; }, 5);
    }
    int PlayerPrisoners() const { return kit.playerLine->childCount(); }

    PoliceKit kit;
};

}  // namespace game::test
