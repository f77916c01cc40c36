#pragma once
// A road vehicle of a car lane. When it appears it rolls whether it is honest, a smuggler or a terrorist,
// fills its cargo slots to match, picks a body and idles with a small shake; it drives to its place in the
// line and moves up as places free. Accepted, an honest car pays at the barrier and leaves, a bad one
// smashes the barrier; rejected, it goes to the police zone.
//
// Children, counted from the end (n children): 0 .. n-5 bodies, n-4 a placeholder hidden at set-up,
// n-1 the terrorist body (with two child meshes of its own).
#include <cstdint>
#include <span>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/customs/Vehicle.h"

namespace eng {
class BoxCollider;
}

namespace game {

class Customs;
class CarItem;
class PrisonerEscort;

enum class CarStatus : std::int32_t { Bad = 0, Good = 1, Terrorist = 2 };

// The showcase scene a car plays in, set on the car template by that scene. In the scanner repair its
// lights blink and the line moves up faster; in the rolling car the scene has picked its body and the car
// ends at the barrier.
enum class CarShowcase : std::int32_t { None = 0, ScannerRepair = 1, RollingCar = 2 };

class Car : public eng::Behaviour<Car, Vehicle> {
public:
    int chancesOfBeingBad = 50;       // percent of cars that are not honest
    eng::Ref<eng::Object> activeCar;  // the chosen body, with the renderer the x-ray and lights act on
    CarStatus carStatus = CarStatus::Good;
    std::vector<eng::Ref<CarItem>> carItems;       // the cargo slots, at least three
    std::vector<eng::Ref<eng::Object>> prisoners;  // a terrorist car's passengers
    std::vector<eng::Ref<eng::Transform>> carDoors;
    eng::Ref<eng::Object> bombProp;  // the bomb prop, shown on a terrorist car only
    eng::Ref<eng::Transform> jumpHere;
    eng::Ref<eng::BoxCollider> parkedSolid;  // stops the player only while the car stands in a police bay
    eng::Ref<eng::Object> fireTrail;         // shown while a bad car smashes through
    float shakeDuration = 0.25f;
    float shakeStrength = 0.1f;
    CarShowcase showcase = CarShowcase::None;

    void StartExitCoroutine();
    eng::Routine ExitRoad();
    void PoliceZoneCoroutine();
    eng::Routine PoliceZone();
    // The search in the police zone: contraband into boxes on `itemCollector`, a terrorist's occupants out as
    // prisoners (following `assistant` when it made the search), then the drive out.
    void DropItems(eng::Transform& itemCollector, PrisonerEscort* assistant);

    bool Clean() const override { return carStatus == CarStatus::Good; }
    void Accepted() override { StartExitCoroutine(); }
    void Rejected() override { PoliceZoneCoroutine(); }
    // A terrorist car shows nothing: its van is shielded.
    bool XrayOn(bool byAssistant) override;
    void XrayOff() override;

    // One leg of a drive: the seconds it takes and the pause before it.
    struct Leg {
        float seconds;
        float delay;
    };

    void OnEnable() override;
    void OnStart() override;
    std::string_view TypeName() const override { return "Car"; }

protected:
    LinePlace PlaceInLine(int place, const GameManager& gm) const override;

private:
    void SetUp();
    void FillBySmugglerRule();
    void SetAllSlots(int itemType);
    eng::Routine Lights();
    eng::Routine DropRoutine(eng::Ref<eng::Transform> itemCollector, eng::Ref<PrisonerEscort> assistant);
    void DriveOutOfPoliceZone();
    // Faces each of `points` in turn, one look after the other; a missing point ends the looks when
    // `gapEnds`, and is where the car stands otherwise.
    eng::Routine LookAlong(eng::Ref<Customs> lane, std::vector<eng::Ref<eng::Transform>> points,
                           std::span<const Leg> legs, bool gapEnds);
    eng::Routine DriveIn(eng::Ref<Customs> lane);
    // At the bay: solid for the player, the search ring shown, the police assistant called.
    void Park(eng::Ref<Customs> lane);
    // A missing point of `route` is where the car stands when that leg begins.
    eng::Routine DriveOut(eng::Ref<Customs> lane, std::vector<eng::Ref<eng::Transform>> route);
};

}  // namespace game
