#pragma once
// The showcase question bubble. It pops up over the car twice: first with its own picture, ending in the yes
// mark, then with `secondSprite`, ending in the no mark; then the queued cars and the closing panel appear.
// Its parent holds an animator that wobbles the bubble while the question stands; its first child is the hint
// inside the bubble.
#include <string>

#include "engine/core/Component.h"
#include "engine/tween/Ease.h"

namespace game {

class CPI2_HUD : public eng::Behaviour<CPI2_HUD> {
public:
    float duration = 0.7f;  // each pop
    eng::Ease scaleEase = eng::Ease::OutBounce;
    eng::Ref<eng::Object> yes;
    eng::Ref<eng::Object> no;
    eng::Ref<eng::Object> cars;
    eng::Ref<eng::Object> adPanel;
    std::string secondSprite;  // the bubble's picture in the second pass

    // One pass: 1 the first, 0 the second.
    void Setup(int index);
    void Pop(eng::Object& o) const;
    static void Remove(eng::Object& o);

    void OnStart() override { Setup(1); }
    std::string_view TypeName() const override { return "CPI2_HUD"; }

private:
    eng::Routine Pass(int index);
    void SetAnimator(bool on) const;
    eng::RoutineHandle pass_;
};

}  // namespace game
