#pragma once
// A wagon of a train. Its shell fades away under the scan, so the passengers show inside, and the x-ray
// lights up their luggage one by one. When its train is rejected its sliding doors open: the lane's police
// assistant takes the bad passengers off by itself, otherwise they are marked and the player boards to catch
// them.
//
// Child 0 is the shell (its scanned pieces are cleared when the train leaves); the passengers are the
// children of `passengerParent`.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class VirtualCamera;
}

namespace game {

class Train;
class Fader;
class Passenger;
class WagonEnter;
class PrisonerEscort;

class Wagon : public eng::Behaviour<Wagon> {
public:
    eng::Ref<Train> train;  // found among the wagon's ancestors
    eng::Ref<Fader> fader;  // 1 fades the shell out, 0 back in
    std::vector<eng::Ref<eng::Transform>> doors;
    eng::Ref<eng::Transform> passengerParent;
    eng::Ref<WagonEnter> wagonEnter;
    std::vector<eng::Ref<Passenger>> passengers;  // gathered at start, in child order; caught ones drop out
    eng::Ref<eng::VirtualCamera> wagonCam;        // the inside view while the player is aboard

    static constexpr float kLitOrigin = 50.0f;   // the luggage's x-ray plane beyond the bag: lit
    static constexpr float kDimOrigin = -50.0f;  // behind it: plain
    static constexpr float kDoorSlide = 2.0f;
    static constexpr float kDoorSeconds = 0.7f;

    void Scan();
    void ResetScan();
    // With the lane's police assistant, when it has one.
    void OpenDoors(float delay);
    // `policeAssistant` null or not hired: the player boards and searches.
    void OpenDoors(float delay, PrisonerEscort* policeAssistant);
    void CloseDoors(float delay);

    // A passenger that still exists and is bad.
    bool AnyBadAboard() const;

    void OnStart() override;
    std::string_view TypeName() const override { return "Wagon"; }

private:
    eng::Routine DecideTrainStatus();
    eng::Routine ScanRoutine();
    eng::Routine ResetScanRoutine();
    eng::Routine SearchRoutine(float delay, eng::Ref<PrisonerEscort> policeAssistant);
};

}  // namespace game
