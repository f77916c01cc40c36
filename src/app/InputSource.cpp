/*
 * Collects SDL events between frames and hands them over in two independent batches. HandleEvent
 * queues pointer events, raises program flags and keeps the held keys, mouse and stick up to date;
 * TakeFrame drains the pointers and samples the movement axis, and TakeAppEvents drains the flags.
 * Pointer positions are converted on arrival, so SetMapping has to be current before events are
 * handled. The mouse is pointer -1 and fingers are 0 or above.
 */
#include "app/InputSource.h"

#include <SDL.h>

#include <algorithm>

namespace app {

InputSource::~InputSource() {
    for (auto& [id, c] : controllers_) SDL_GameControllerClose(c);
}

void InputSource::SetMapping(glm::vec2 windowSize, glm::vec2 uiSize) {
    // MouseToUi divides by this, so a window reported with zero size must not reach it.
    windowSize_ = glm::max(windowSize, glm::vec2(1));
    uiSize_ = uiSize;
}

glm::vec2 InputSource::MouseToUi(float x, float y) const {
    // With a 270x480 window and a 540x960 UI, a click at (135, 240) lands at (270, 480).
    return glm::vec2(x, y) / windowSize_ * uiSize_;
}

void InputSource::HandleEvent(const SDL_Event& e) {
    using Phase = eng::PointerEvent::Phase;
    switch (e.type) {
        case SDL_QUIT:
            app_.quit = true;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            app_.enteredBackground = true;
            // Going to the background counts as losing focus too, so code that watches only
            // focusLost reacts to both.
            app_.focusLost = true;
            break;
        case SDL_WINDOWEVENT:
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                app_.focusLost = true;
                // Keys released while away never arrive.
                keys_.clear();
                // The Down was already reported, so an Up is made at the last known position to
                // end the drag. The real release, if it still arrives, is ignored because
                // mouseDown_ is false.
                if (mouseDown_) frame_.pointers.push_back({Phase::Up, -1, mouse_});
                mouseDown_ = false;
            } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
                app_.focusGained = true;
            }
            break;
        case SDL_KEYDOWN:
            // Auto-repeat would otherwise raise the pause toggle again while Escape is held.
            if (e.key.repeat) break;
            if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) app_.pauseToggled = true;
            keys_.insert(e.key.keysym.scancode);
            break;
        case SDL_KEYUP:
            keys_.erase(e.key.keysym.scancode);
            break;
        case SDL_MOUSEBUTTONDOWN:
            // Touches also arrive as mouse events; the finger events already carry them.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            mouseDown_ = true;
            mouse_ = MouseToUi(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            frame_.pointers.push_back({Phase::Down, -1, mouse_});
            break;
        case SDL_MOUSEMOTION:
            // Motion without the button held is dropped: a hovering mouse is not a pointer.
            if (e.motion.which == SDL_TOUCH_MOUSEID || !mouseDown_) break;
            mouse_ = MouseToUi(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
            frame_.pointers.push_back({Phase::Move, -1, mouse_});
            break;
        case SDL_MOUSEBUTTONUP:
            // Without a reported Down there is nothing to release, as after the focus loss above.
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouseDown_)
                break;
            mouseDown_ = false;
            mouse_ = MouseToUi(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            frame_.pointers.push_back({Phase::Up, -1, mouse_});
            break;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            const Phase phase = e.type == SDL_FINGERDOWN ? Phase::Down
                                : e.type == SDL_FINGERUP ? Phase::Up
                                                         : Phase::Move;
            // Finger ids are small counters on every platform we ship; keep them non-negative apart from the
            // mouse.
            const int id = static_cast<int>(e.tfinger.fingerId & 0x7fffffff);
            // SDL gives finger positions as 0..1 of the window, so they scale straight to UI
            // pixels without windowSize_.
            frame_.pointers.push_back({phase, id, glm::vec2(e.tfinger.x, e.tfinger.y) * uiSize_});
            break;
        }
        case SDL_CONTROLLERDEVICEADDED:
            // For this event `which` is a device index; for the removal event it is the instance
            // id. The map is therefore keyed by the id looked up here.
            if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
                const std::int32_t id = SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c));
                // Opening a controller that is already open adds a reference inside SDL; closing
                // the earlier one keeps a single reference per map entry.
                if (controllers_.count(id)) SDL_GameControllerClose(controllers_[id]);
                controllers_[id] = c;
                lastController_ = id;
            }
            break;
        case SDL_CONTROLLERDEVICEREMOVED:
            if (auto it = controllers_.find(e.cdevice.which); it != controllers_.end()) {
                SDL_GameControllerClose(it->second);
                controllers_.erase(it);
                if (lastController_ == e.cdevice.which) {
                    // Falls back to the highest remaining instance id, the latest connected since
                    // SDL hands ids out in rising order. The stick is centred because the removed
                    // pad can no longer report its return to rest.
                    lastController_ = controllers_.empty() ? -1 : controllers_.rbegin()->first;
                    stick_ = glm::vec2(0);
                }
            }
            break;
        case SDL_CONTROLLERAXISMOTION: {
            // The raw range is -32768..32767, so full left would come out just below -1 without
            // the clamp.
            const float v = std::clamp(static_cast<float>(e.caxis.value) / 32767.0f, -1.0f, 1.0f);
            // Stick y grows downwards; the movement axis grows up the screen.
            if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX)
                stick_.x = v;
            else if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
                stick_.y = -v;
            break;
        }
        default:
            break;
    }
}

void InputSource::Poll() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) HandleEvent(e);
}

glm::vec2 InputSource::MoveAxis() const {
    // The stick wins when pushed past its dead zone, rescaled so that movement starts from zero there.
    const float length = glm::length(stick_);
    if (length > stickDeadZone) {
        // With a dead zone of 0.2, a push of 0.6 gives (0.6 - 0.2) / 0.8 = 0.5. A corner push can
        // be longer than 1, hence the cap.
        const float scaled = std::min(1.0f, (length - stickDeadZone) / (1.0f - stickDeadZone));
        return stick_ / length * scaled;
    }
    const auto held = [&](SDL_Scancode a, SDL_Scancode b) { return keys_.count(a) || keys_.count(b); };
    // Opposite keys cancel out, since each direction adds or subtracts separately.
    glm::vec2 axis(0);
    if (held(SDL_SCANCODE_D, SDL_SCANCODE_RIGHT)) axis.x += 1;
    if (held(SDL_SCANCODE_A, SDL_SCANCODE_LEFT)) axis.x -= 1;
    if (held(SDL_SCANCODE_W, SDL_SCANCODE_UP)) axis.y += 1;
    if (held(SDL_SCANCODE_S, SDL_SCANCODE_DOWN)) axis.y -= 1;
    // Diagonals are no faster than straight moves.
    const float keysLength = glm::length(axis);
    // W and D give (1, 1) of length 1.41, which becomes about (0.71, 0.71). With no keys the
    // length is 0 and the division is skipped.
    return keysLength > 1 ? axis / keysLength : axis;
}

eng::InputFrame InputSource::TakeFrame() {
    eng::InputFrame out;
    // The swap leaves the queue empty, so each event is delivered once. Held keys and the stick
    // are state, not events, and stay.
    std::swap(out.pointers, frame_.pointers);
    out.moveAxis = MoveAxis();
    return out;
}

AppEvents InputSource::TakeAppEvents() {
    AppEvents out = app_;
    app_ = AppEvents{};
    return out;
}

SDL_GameController* InputSource::activeController() const {
    // With no controller lastController_ is -1, which is no instance id, so the lookup fails and
    // gives null.
    auto it = controllers_.find(lastController_);
    return it == controllers_.end() ? nullptr : it->second;
}

}  // namespace app
