#pragma once
// A showcase car pushed north along the world's forward axis by its physics body, every frame.
#include "engine/core/Component.h"

namespace eng {
class Rigidbody;
}

namespace game {

class CPI3_Car : public eng::Behaviour<CPI3_Car> {
public:
    float speed = 3.0f;  // acceleration added each frame

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "CPI3_Car"; }

private:
    eng::Ref<eng::Rigidbody> body_;
};

}  // namespace game
