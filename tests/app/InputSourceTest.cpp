/*
 * Hand-built SDL events go into an InputSource, and the tests check what comes out: TakeFrame
 * gives the move axis and the pointer events, TakeAppEvents gives what concerns the program, such
 * as pause and quit. The builders below fill in just the fields a test needs, so no window or
 * device is opened. Held keys and the stick's position carry over from one TakeFrame to the next,
 * while pointer events are handed over by the first take after them.
 */
#include <SDL.h>
#include <gtest/gtest.h>

#include "app/InputSource.h"

namespace app {
namespace {

SDL_Event Key(Uint32 type, SDL_Scancode code) {
    SDL_Event e{};
    e.type = type;
    e.key.keysym.scancode = code;
    return e;
}
// Motion and button events sit in different members of the SDL_Event union, so the coordinates
// must go into the member that belongs to the type. The `which` field stays 0, which differs from
// SDL_TOUCH_MOUSEID, so these count as a real mouse.
SDL_Event Mouse(Uint32 type, int x, int y) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
        e.motion.x = x;
        e.motion.y = y;
    } else {
        e.button.button = SDL_BUTTON_LEFT;
        e.button.x = x;
        e.button.y = y;
    }
    return e;
}
SDL_Event Window(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    return e;
}

TEST(InputSourceTest, KeysMakeTheMoveAxis) {
    // W and D together give (1, 1) scaled to length 1, so 1 / sqrt(2) = 0.7071 on each axis and a
    // diagonal is no faster than a straight walk. Opposite keys cancel to zero.
    struct Case {
        std::vector<SDL_Scancode> held;
        glm::vec2 axis;
    } cases[] = {{{SDL_SCANCODE_W}, {0, 1}},
                 {{SDL_SCANCODE_UP}, {0, 1}},
                 {{SDL_SCANCODE_S}, {0, -1}},
                 {{SDL_SCANCODE_A}, {-1, 0}},
                 {{SDL_SCANCODE_RIGHT}, {1, 0}},
                 {{SDL_SCANCODE_W, SDL_SCANCODE_D}, {0.7071f, 0.7071f}},
                 {{SDL_SCANCODE_A, SDL_SCANCODE_D}, {0, 0}},
                 {{}, {0, 0}}};
    for (const Case& c : cases) {
        // A new source for each case, since keys still held from the last one would add to the
        // axis.
        InputSource input;
        for (SDL_Scancode k : c.held) input.HandleEvent(Key(SDL_KEYDOWN, k));
        const glm::vec2 axis = input.TakeFrame().moveAxis;
        EXPECT_NEAR(axis.x, c.axis.x, 1e-4f);
        EXPECT_NEAR(axis.y, c.axis.y, 1e-4f);
    }
}

TEST(InputSourceTest, ReleasedKeysAndLostFocusStopMoving) {
    InputSource input;
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_W));
    input.HandleEvent(Key(SDL_KEYUP, SDL_SCANCODE_W));
    EXPECT_EQ(input.TakeFrame().moveAxis, glm::vec2(0));
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_D));
    // D gets no key-up here, so losing the focus must itself release it; otherwise the player
    // would keep walking.
    input.HandleEvent(Window(SDL_WINDOWEVENT_FOCUS_LOST));
    EXPECT_EQ(input.TakeFrame().moveAxis, glm::vec2(0));
    EXPECT_TRUE(input.TakeAppEvents().focusLost);
}

TEST(InputSourceTest, StickPastTheDeadZoneWinsAndIsRescaled) {
    InputSource input;
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_A));
    SDL_Event e{};
    e.type = SDL_CONTROLLERAXISMOTION;
    e.caxis.axis = SDL_CONTROLLER_AXIS_LEFTY;
    e.caxis.value = -32767;  // pushed fully up
    input.HandleEvent(e);
    // SDL's stick y grows downwards, so the sign is flipped: -32767 becomes +1.
    EXPECT_NEAR(input.TakeFrame().moveAxis.y, 1.0f, 1e-4f);
    e.caxis.value = -6000;  // inside the dead zone: the keys count again
    input.HandleEvent(e);
    EXPECT_EQ(input.TakeFrame().moveAxis, glm::vec2(-1, 0));
    // With a dead zone of 0.2, a push of 0.6 becomes (0.6 - 0.2) / (1 - 0.2) = 0.5, so the axis
    // grows from 0 at the zone's edge without a jump. The -6000 above is 0.183 of the range, just
    // inside.
    e.caxis.value = static_cast<Sint16>(-32767 * 0.6f);
    input.HandleEvent(e);
    EXPECT_NEAR(input.TakeFrame().moveAxis.y, 0.5f, 1e-3f);
}

TEST(InputSourceTest, MouseIsPointerMinusOneInUiPixelsWhileHeld) {
    InputSource input;
    // The window is half the UI's size, so positions double: (100, 200) in the window is (200,
    // 400) in the UI.
    input.SetMapping({270, 480}, {540, 960});           // a half-size window
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 10, 10));  // not held: no pointer
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONDOWN, 100, 200));
    input.HandleEvent(Mouse(SDL_MOUSEMOTION, 110, 210));
    input.HandleEvent(Mouse(SDL_MOUSEBUTTONUP, 120, 220));
    const eng::InputFrame f = input.TakeFrame();
    ASSERT_EQ(f.pointers.size(), 3u);
    using P = eng::PointerEvent::Phase;
    const P phases[] = {P::Down, P::Move, P::Up};
    const glm::vec2 at[] = {{200, 400}, {220, 420}, {240, 440}};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(f.pointers[i].phase, phases[i]);
        EXPECT_EQ(f.pointers[i].id, -1);
        EXPECT_EQ(f.pointers[i].position, at[i]);
    }
    EXPECT_TRUE(input.TakeFrame().pointers.empty()) << "events are handed over once";
}

TEST(InputSourceTest, FingersMapFromNormalisedToUiPixelsAndTouchMiceAreIgnored) {
    InputSource input;
    input.SetMapping({540, 960}, {540, 960});
    SDL_Event e{};
    e.type = SDL_FINGERDOWN;
    e.tfinger.fingerId = 3;
    e.tfinger.x = 0.5f;
    e.tfinger.y = 0.25f;
    input.HandleEvent(e);
    // This click lands where the finger does, (0.5 * 540, 0.25 * 960) = (270, 240), so a source
    // that let it through would report the same touch twice.
    SDL_Event synthetic = Mouse(SDL_MOUSEBUTTONDOWN, 270, 240);
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    input.HandleEvent(synthetic);
    const eng::InputFrame f = input.TakeFrame();
    ASSERT_EQ(f.pointers.size(), 1u);
    EXPECT_EQ(f.pointers[0].id, 3);
    EXPECT_EQ(f.pointers[0].phase, eng::PointerEvent::Phase::Down);
    EXPECT_EQ(f.pointers[0].position, glm::vec2(270, 240));
}

TEST(InputSourceTest, ProgramEventsAreReportedOnce) {
    InputSource input;
    input.HandleEvent(Key(SDL_KEYDOWN, SDL_SCANCODE_ESCAPE));
    SDL_Event bg{};
    bg.type = SDL_APP_WILLENTERBACKGROUND;
    input.HandleEvent(bg);
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    input.HandleEvent(quit);
    const AppEvents a = input.TakeAppEvents();
    EXPECT_TRUE(a.pauseToggled);
    EXPECT_TRUE(a.enteredBackground);
    // No window event was sent: entering the background counts as losing the focus too.
    EXPECT_TRUE(a.focusLost);
    EXPECT_TRUE(a.quit);
    const AppEvents b = input.TakeAppEvents();
    EXPECT_FALSE(b.pauseToggled || b.enteredBackground || b.quit);
}

}  // namespace
}  // namespace app
