#pragma once
// The showcase call to action: a button that pulses without end, or a countdown bar that empties and then
// hides its list. With both flags set only the button pulses.
#include <vector>

#include "engine/core/Component.h"

namespace eng {
class Slider;
}

namespace game {

class LCPI_Effect : public eng::Behaviour<LCPI_Effect> {
public:
    bool button = false;
    bool slider = false;
    eng::Ref<eng::Slider> sliderC;            // the element's slider, taken at start
    std::vector<eng::Ref<eng::Object>> list;  // hidden when the countdown ends
    float defaultScale = 1.0f;                // the element's scale at start
    float scaleMultiplier = 0.2f;             // the pulse's far end, as a factor of defaultScale
    float effectDuration = 0.8f;              // half a pulse
    float sliderDuration = 6.0f;

    void OnStart() override;
    std::string_view TypeName() const override { return "LCPI_Effect"; }
};

}  // namespace game
