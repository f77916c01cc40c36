#pragma once
// A showcase pad: when the player steps on it its ring fills over `fillDuration`, and stepping off does not
// stop it. When full it does its one thing (Filled) and the pad goes away.
#include "engine/core/Component.h"
#include "engine/math/Math.h"

namespace eng {
class Image;
}

namespace game {

class ShowcaseTrigger : public eng::Component {
public:
    eng::Ref<eng::Image> fill;  // the progress ring
    float fillDuration = 1.2f;

    void OnTriggerEnter(eng::Collider& other) override;

protected:
    virtual void Filled() = 0;
    // The showcase's dust where something appeared.
    void Puff(const eng::Vec3& at) const;
};

}  // namespace game
