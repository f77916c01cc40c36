#pragma once
// The scanner's standing pad: the player or the search assistant stands on it until its fill is full,
// then the scan starts. Only the arming routine shows it.
#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class PrisonerEscort;

class Scanner;

class ScannerTrigger : public eng::Behaviour<ScannerTrigger> {
public:
    eng::Ref<Scanner> scanner;
    eng::Ref<eng::Image> fill;
    float fillDuration = 1.2f;

    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "ScannerTrigger"; }

private:
    void Filled(bool byAssistant, PrisonerEscort* searchAssistant);
};

}  // namespace game
