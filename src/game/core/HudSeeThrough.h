#pragma once
// A HUD item that turns see-through while it covers something the player must see (a `MustSee` on screen
// under it), and comes back once that is clear. It fades its own canvas group, so the item keeps its place
// and still answers touches.
#include "engine/core/Component.h"

namespace eng {
class CanvasGroup;
class UiRect;
}  // namespace eng

namespace game {

class HudSeeThrough : public eng::Behaviour<HudSeeThrough> {
public:
    float seeThroughAlpha = 0.25f;  // the item's opacity while it covers something
    float margin = 12.0f;           // screen pixels round the item that count as under it
    float fadeTime = 0.2f;          // seconds to fade all the way

    // Whether the item covers something the player must see this frame.
    bool covering() const { return covering_; }

    // After the camera has moved this frame, so the test uses the view the frame is drawn with.
    int ExecutionOrder() const override { return 110; }
    void OnLateUpdate() override;
    std::string_view TypeName() const override { return "HudSeeThrough"; }

private:
    bool CoversSomething(const eng::UiRect* rect) const;

    bool covering_ = false;
};

}  // namespace game
