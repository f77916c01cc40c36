#pragma once
// A train of a train lane. It rolls onto the platform with its wagons of seated passengers; one bad passenger
// in any wagon makes the whole train bad. Accepted, a clean train waits for the barrier, pays and rolls out,
// while a bad one rolls out at once, throws a bomb onto the track and breaks the lane. Rejected, the first
// wagon opens its doors and its bad passengers are taken off (see Wagon).
//
// Layout: the root carries the tag "Train" and its box; `parts` holds the scanned parts (locomotive), each
// wagon is a direct child of the root, and each wagon's passengers sit two levels below it.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/customs/Vehicle.h"

namespace eng {
class BoxCollider;
}

namespace game {

class Customs;
class Wagon;
class ScanControl;

enum class TrainStatus : std::int32_t { Good = 0, Bad = 1 };

class Train : public eng::Behaviour<Train, Vehicle> {
public:
    TrainStatus trainStatus = TrainStatus::Good;    // Bad once a wagon finds a bad passenger
    eng::Ref<eng::BoxCollider> enterCollider;       // blocks the wagon's entrance until the player may board
    bool doneSearching = false;                     // the player left the wagon with nobody bad aboard
    std::vector<eng::Ref<Wagon>> wagons;            // the lane, the scanner and the departure use the first
    eng::Ref<eng::Object> parts;                    // its children are the train's parts
    std::vector<eng::Ref<ScanControl>> trainParts;  // the parts with an x-ray feed, in child order

    void SetStatus(TrainStatus status) { trainStatus = status; }
    // Starts the departure; a train departs once, so later calls do nothing.
    void StartExitRoad(bool dropMoney);
    bool departing() const { return departing_; }
    Wagon* FirstWagon() const;

    bool Clean() const override { return trainStatus == TrainStatus::Good; }
    void Accepted() override { StartExitRoad(true); }
    // The first wagon opens its doors; its x-ray is reset.
    void Rejected() override;
    // The locomotive's parts and the first wagon's luggage; the player sees inside the wagon.
    bool XrayOn(bool byAssistant) override;
    void XrayOff() override;
    void DecisionLeft() override;

    void OnStart() override;
    std::string_view TypeName() const override { return "Train"; }

protected:
    LinePlace PlaceInLine(int place, const GameManager& gm) const override;

private:
    void ExitRoad(bool dropMoney);
    void ClearFirstWagonScan();
    eng::Routine SmashThrough(eng::Ref<Customs> lane);
    eng::Routine PayAndLeave(eng::Ref<Customs> lane, bool dropMoney);

    bool departing_ = false;
};

}  // namespace game
