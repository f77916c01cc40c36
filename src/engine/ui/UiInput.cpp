/*
 * Turns queued pointer events into button callbacks and joystick drags. SubmitInput only stores;
 * OnPhase hands the axis to the joysticks and then sends the queue through Dispatch. A press and
 * its release each run HitTest, and presses_ carries the button from one to the other by finger
 * id.
 */
#include "engine/ui/UiInput.h"

#include <algorithm>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Joystick.h"
#include "engine/ui/UiTree.h"

namespace eng {

void UiInput::SubmitInput(const InputFrame& input) {
    // Appending keeps the events of several submits made before one input phase, while the axis
    // takes just the newest value.
    pending_.insert(pending_.end(), input.pointers.begin(), input.pointers.end());
    axis_ = input.moveAxis;
}

UiInput::Hit UiInput::HitTest(Vec2 pixels) {
    Hit hit;
    // Later elements draw on top, so the last one under the point wins.
    UiTree::Walk(world_, [&](Object& o, const UiSpace& s) {
        if (s.worldSpace || !s.blocksRaycasts) return;
        Button* button = o.GetComponent<Button>();
        if (button && !button->enabled()) button = nullptr;
        const Image* image = o.GetComponent<Image>();
        const bool catches = button || (image && image->enabled() && image->raycastTarget);
        if (!catches || !s.ScreenRect().Contains(pixels)) return;
        if (!button) {
            // An image inside a button passes its touches to the button.
            button = o.GetComponentInParent<Button>();
            // With its button off, the image still catches the touch, so no joystick behind it
            // gets it.
            if (button && !button->isActiveAndEnabled()) button = nullptr;
        }
        // All three fields are overwritten, so nothing of a lower element's hit survives.
        hit.caught = true;
        hit.button = button;
        hit.interactable = button && button->interactable && s.interactable;
    });
    return hit;
}

void UiInput::AddJoystick(Joystick& joystick) {
    for (auto& j : joysticks_)
        if (j.get() == &joystick) return;
    joysticks_.emplace_back(joystick);
}

void UiInput::RemoveJoystick(Joystick& joystick) {
    std::erase_if(joysticks_, [&](const Ref<Joystick>& j) { return !j || j.get() == &joystick; });
}

void UiInput::OnPhase(FramePhase phase) {
    if (phase != FramePhase::Input) return;
    // Dead refs go first because the next loop dereferences without a test.
    std::erase_if(joysticks_, [](const Ref<Joystick>& j) { return !j; });
    for (auto& j : joysticks_)
        if (j->isActiveAndEnabled()) j->SetAxisInput(axis_);
    // The queue is emptied before dispatch, so an event submitted from a callback waits for the
    // next input phase and cannot disturb this loop.
    auto events = std::move(pending_);
    pending_.clear();
    for (const PointerEvent& e : events) Dispatch(e);
}

void UiInput::Dispatch(const PointerEvent& e) {
    auto press = std::find_if(presses_.begin(), presses_.end(), [&](auto& p) { return p.first == e.id; });
    switch (e.phase) {
        case PointerEvent::Phase::Down: {
            if (press != presses_.end()) presses_.erase(press);  // its release was lost
            const Hit hit = HitTest(e.position);
            if (hit.button) {
                // A button that cannot respond still swallows the touch.
                if (!hit.interactable) return;
                presses_.emplace_back(e.id, Ref<Button>(hit.button));
                hit.button->onPointerDown.Invoke();
                return;
            }
            if (hit.caught) return;
            auto sticks = joysticks_;  // a capture may enable or disable others
            for (auto& j : sticks)
                if (j && j->CanCapture(e.position)) {
                    j->PointerDown(e.id, e.position);
                    return;
                }
            return;
        }
        case PointerEvent::Phase::Move:
            for (auto& j : joysticks_)
                if (j && j->pressed() && j->pointerId() == e.id) j->PointerDrag(e.position);
            return;
        case PointerEvent::Phase::Up: {
            for (auto& j : joysticks_)
                if (j && j->pressed() && j->pointerId() == e.id) j->PointerUp();
            if (press == presses_.end()) return;
            Ref<Button> button = press->second;
            // Erased before any callback runs: a callback can change presses_, for instance by
            // loading a scene, and leave the iterator dangling.
            presses_.erase(press);
            if (!button) return;
            button->onPointerUp.Invoke();
            // The first callback may have destroyed the button, so the ref is tested again.
            if (!button) return;
            const Hit hit = HitTest(e.position);
            // A click needs the release to land on the button that was pressed; sliding off gives
            // only onPointerUp.
            if (hit.button == button.get() && hit.interactable) button->onClick.Invoke();
            return;
        }
    }
}

}  // namespace eng
