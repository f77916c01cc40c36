#pragma once
// The train lane played in the game scene as the program builds it, with the real player walked (moved a
// little each frame) from pad to pad: the lane opened, a train scanned from the platform and rejected, the
// player boarding its wagon and catching the bad passengers, stepping out, opening the barrier and leading
// the prisoners round to the police car. Each step returns false when what it waits for never came.
#include <functional>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/ui/Button.h"
#include "game/customs/SchlagTrigger.h"
#include "game/player/MoneyPile.h"
#include "game/vessels/Passenger.h"
#include "game/vessels/Train.h"
#include "game/vessels/Wagon.h"
#include "scenes/Layout.h"
#include "scenes/PoliceZoneScript.h"

namespace game::test {

class TrainLaneScript : public PoliceZoneScript {
public:
    explicit TrainLaneScript(eng::World& world) : PoliceZoneScript(world), world_(world) {}

    // Builds the game scene with the train lane opened; the seats marked true hold bad passengers.
    bool Open(const std::vector<bool>& badSeats) {
        SaveField(SavedKeys::kTutorialIndex, 15);  // past the tutorial
        if (!Start()) return false;
        // The lane's site stays hidden until its construction is built.
        for (eng::Object* root : world_.roots())
            if (root->name() == "TrainLane") site = root;
        eng::Transform* laneObject = site ? site->transform().Find("TrainLane1") : nullptr;
        trainLane = laneObject ? laneObject->object().GetComponent<Customs>() : nullptr;
        GameManager& gm = *GameManager::instance;
        if (!trainLane || !gm.trainPrefab) return false;
        std::vector<Passenger*> seats;
        gm.trainPrefab->GetComponentsInChildren<Passenger>(seats);
        for (std::size_t i = 0; i < seats.size(); ++i)
            seats[i]->chancesOfBeingBad = i < badSeats.size() && badSeats[i] ? 100 : -1;
        site->SetActive(true);  // as when its construction is built
        return true;
    }
    static void SaveField(const std::string& key, int value) { SaveSystemManager::SaveField(key, value); }

    // Walks the player in a straight line at `speed` metres a second over the ground it meets (the
    // platform and the wagon's floor stand a little higher than the grass).
    bool WalkTo(eng::Vec3 to, float speed = 5.0f, const std::function<void()>& each = {}) {
        auto flat = [](eng::Vec3 v) { return eng::Vec2(v.x, v.z); };
        return StepUntil([&] { return glm::distance(flat(player().position()), flat(to)) < 0.05f; }, 30,
                         [&] {
                             const eng::Vec3 at = player().position();
                             const eng::Vec2 d = flat(to) - flat(at);
                             const float step = speed * static_cast<float>(world_.fixedStep);
                             const eng::Vec2 next =
                                 glm::length(d) <= step ? flat(to) : flat(at) + d * (step / glm::length(d));
                             player().SetPosition({next.x, at.y, next.y});
                             player().SetRotation(eng::math::LookRotation(eng::Vec3(d.x, 0, d.y)));
                             if (each) each();
                         });
    }

    Train* TrainAtPlatform() const {
        if (!trainLane->carLine || trainLane->carLine->childCount() == 0) return nullptr;
        return trainLane->carLine->GetChild(0)->object().GetComponent<Train>();
    }
    Wagon& wagon() const { return *train->FirstWagon(); }
    eng::Vec3 ScanPadSpot() const { return trainLane->scannerTriggerPoint->transform().position(); }
    eng::Vec3 BarrierPadSpot() const { return trainLane->schlagTrigger->transform().position(); }
    // In the aisle, in front of seat i.
    eng::Vec3 AisleAt(const Passenger& p) const {
        return p.transform().position() + p.transform().forward() * 0.9f;
    }
    eng::Vec3 Doorway(float lateral) const {
        const eng::Vec3 door = train->enterCollider->transform().position();
        return {door.x + lateral, player().position().y, door.z};
    }

    // Waits for a train at the platform and scans it from the pad until the decision panel opens.
    bool ScanTrain() {
        auto ready = [&] {
            Train* t = TrainAtPlatform();
            return t && !eng::Tween::IsTweening(t->transform()) &&
                   trainLane->scannerTriggerPoint->activeSelf() && !trainLane->onHold;
        };
        if (!StepUntil(ready, 90)) return false;
        train = eng::Ref<Train>(TrainAtPlatform());
        if (!train || !WalkTo(ScanPadSpot())) return false;
        return StepUntil([&] { return trainLane->customsUI->activeSelf(); }, 5);
    }
    // No: the doors open and the bad passengers are marked.
    bool Reject() {
        trainLane->buttonNo->onClick.Invoke();
        return StepUntil([&] { return train && train->enterCollider->isTrigger(); }, 1) &&
               StepUntil([&] { return !eng::Tween::IsTweening(*wagon().doors[0]); }, 4) &&
               (StepSeconds(0.1), true);
    }
    bool Board() { return WalkTo(Doorway(-1.0f)) && WalkTo(Doorway(0.9f), 3.0f); }
    // Walks the aisle to a marked passenger and stands there until its prisoner is made.
    bool Catch(Passenger& p, const std::function<void()>& each = {}) {
        eng::Ref<Passenger> ref(p);
        const eng::Vec3 aisle = AisleAt(p);
        if (!WalkTo({Doorway(0.9f).x, 0, aisle.z}, 3.0f, each)) return false;
        return StepUntil([&] { return !ref; }, 4, each);
    }
    bool StepOut() { return WalkTo(Doorway(0.9f), 3.0f) && WalkTo(Doorway(-1.4f), 3.0f); }
    bool OpenBarrier() {
        return WalkTo(BarrierPadSpot()) && StepUntil([&] { return trainLane->schlagTrigger->canGo; }, 3);
    }
    // Round the south of the police car to its hand-over pad: the prisoners keep behind on the ground.
    bool LeadToPoliceCar(const std::function<void()>& each = {}) {
        const eng::Vec3 pad = PadSpot();
        return WalkTo({scenes::layout::kPlatformX, 0, -9.0f}, 5, each) &&
               WalkTo({pad.x, 0, -9.0f}, 5, each) && WalkTo(pad, 5, each);
    }

    eng::Object* site = nullptr;
    Customs* trainLane = nullptr;
    eng::Ref<Train> train;

private:
    eng::World& world_;
};

}  // namespace game::test
