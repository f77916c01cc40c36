#pragma once
// The scanner station at the front of a lane's line. A vehicle that comes to rest in its volume is
// recorded, and once the lane is off hold the scanner pad is armed. A full pad starts the scan: the arch
// sweeps, the x-ray reveals the cargo, and the decision panel opens (or, for the search assistant, the
// scanner decides by the vehicle's status). After the decision the arch returns and the x-ray goes off.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace game {

class Customs;
class Car;
class Vehicle;
class ScannerTrigger;

class Scanner : public eng::Behaviour<Scanner> {
public:
    eng::Ref<Customs> custom;
    float resetTime = 1.0f;               // seconds for the arch to return
    eng::Ref<eng::Transform> model;       // the moving arch; the lane's scan plane rides on it
    eng::Ref<eng::Transform> pointA;      // end of the sweep
    eng::Ref<eng::Transform> pointReset;  // the arch's rest position
    eng::Ref<ScannerTrigger> scannerTrigger;
    eng::Ref<Vehicle> vehicle;          // the last vehicle that reached the scanner
    eng::Ref<eng::Object> panel;        // a screen shown while a scan runs
    eng::Ref<eng::Object> noImageSign;  // shown from a scan that sees nothing (a shielded van) to the reset

    void StartScanningCoroutine(bool assistant);
    eng::Routine StartScanning(bool assistantOrNot);
    void StartResetScanner();
    eng::Routine ResetScanner();

    // The vehicle at the scanner if it is a car.
    Car* CurrentCar() const;

    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Scanner"; }

private:
    eng::Routine Arm();
};

}  // namespace game
