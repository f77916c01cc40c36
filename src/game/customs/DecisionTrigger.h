#pragma once
// A Yes or No standing pad that decides about the car at the scanner without the panel. The pads act only
// where a scene shows their holder; the scanner hides it at start and after every use.
#include <cstdint>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
}

namespace game {

class PrisonerEscort;

class Scanner;

enum class TriggerType : std::int32_t { Yes = 0, No = 1 };

class DecisionTrigger : public eng::Behaviour<DecisionTrigger> {
public:
    TriggerType triggerType = TriggerType::Yes;
    eng::Ref<Scanner> scanner;
    eng::Ref<eng::Image> fill;
    float fillDuration = 1.2f;

    void OnEnable() override;
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "DecisionTrigger"; }

private:
    void Filled(PrisonerEscort* searchAssistant);
};

}  // namespace game
