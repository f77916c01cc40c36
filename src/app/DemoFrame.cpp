/*
 * Draws a small customs-checkpoint scene from code alone, as a list of meshes, lines, particles
 * and UI quads for a renderer. FeedInput turns pointers and keys into a movement axis, Step uses
 * it to advance the clock and the player, and Build reads the result without changing it, so a
 * frame's input shows only if the calls run in that order. Apart from the player and the joystick
 * knob, what moves in Build is computed from the clock, with no stored animation state. BenchScene
 * shares the drawing helpers but none of this state, and fills a frame with a chosen number of
 * objects.
 */
#include "app/DemoFrame.h"

#include <cmath>
#include <string>

#include "engine/audio/AudioDevice.h"
#include "engine/math/Math.h"

namespace app {
namespace {
using glm::vec2;
using glm::vec3;
using glm::vec4;

// Splits 0xRRGGBB into channels from 0 to 1: 0xff8c2e gives 255, 140 and 46, so about (1.0, 0.55,
// 0.18). Alpha comes only from the second argument; bits above the lowest 24 are masked off.
vec4 Rgb(int hex, float a = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

// The returned reference points into f.meshes, so callers can set rarer material fields after the
// call. Use it before the next Add or push_back, which may reallocate the vector and leave it
// dangling. `euler` is in degrees.
eng::MeshDraw& Add(eng::RenderFrame& f, eng::MeshKind kind, vec3 pos, vec3 scale, vec4 color,
                   vec3 euler = vec3(0), bool shadow = false) {
    eng::MeshDraw d;
    d.mesh = kind;
    d.model = eng::math::Compose(pos, eng::math::FromEuler(euler), scale);
    d.material.color = color;
    d.blobShadow = shadow;
    f.meshes.push_back(d);
    return f.meshes.back();
}

// Like Add, returns a reference into the vector that holds only until the next push. The list runs
// from back to front: panels are pushed before the icons and text that lie on them.
eng::UiDraw& Image(std::vector<eng::UiDraw>& ui, vec2 min, vec2 max, vec4 color,
                   const std::string& sprite = "") {
    eng::UiDraw d;
    d.min = min;
    d.max = max;
    d.color = color;
    d.sprite = sprite;
    ui.push_back(d);
    return ui.back();
}

eng::UiDraw& Text(std::vector<eng::UiDraw>& ui, vec2 min, vec2 max, const std::string& text, float size,
                  vec4 color, eng::TextAlign align = eng::TextAlign::Center) {
    eng::UiDraw d;
    d.kind = eng::UiDraw::Kind::Text;
    d.min = min;
    d.max = max;
    d.text = text;
    d.fontSize = size;
    d.color = color;
    d.align = align;
    ui.push_back(d);
    return ui.back();
}

// A comma goes before a digit when the number of digits left, itself included, is a multiple of
// three. For 1250, i = 1 leaves 3 digits, giving "1,250"; the i > 0 test stops 125 from becoming
// ",125".
std::string WithCommas(long value) {
    std::string digits = std::to_string(value), out;
    for (std::size_t i = 0; i < digits.size(); ++i) {
        if (i > 0 && (digits.size() - i) % 3 == 0) out.push_back(',');
        out.push_back(digits[i]);
    }
    return out;
}

// A boxy car along +z; `scanZ` below 5000 x-rays the body behind that world z.
void Car(eng::RenderFrame& f, vec3 at, vec4 body, vec4 cabin, float scanZ = 5000.0f) {
    using K = eng::MeshKind;
    // Only the body and cabin get the scan plane; glass, wheels and lamps keep their default
    // origin. `at` is the point on the ground under the car's middle, and this is the one part
    // that casts the blob shadow.
    Add(f, K::Cube, at + vec3(0, 0.75f, 0), vec3(1.9f, 0.8f, 3.8f), body, vec3(0), true).material.origin =
        scanZ;
    Add(f, K::Cube, at + vec3(0, 1.45f, -0.3f), vec3(1.6f, 0.65f, 2.0f), cabin).material.origin = scanZ;
    Add(f, K::Cube, at + vec3(0, 1.5f, 0.72f), vec3(1.45f, 0.5f, 0.04f), Rgb(0x9fe4ff));
    for (int sx = -1; sx <= 1; sx += 2) {
        for (int sz = -1; sz <= 1; sz += 2) {
            // The 90 degree roll about z lays the cylinder's axis across the car. The centre
            // height of 0.38 is half the 0.76 diameter, so the wheel just touches the ground.
            Add(f, K::Cylinder,
                at + vec3(0.95f * static_cast<float>(sx), 0.38f, 1.2f * static_cast<float>(sz)),
                vec3(0.76f, 0.12f, 0.76f), Rgb(0x2e3440), vec3(0, 0, 90));
        }
    }
    for (int sx = -1; sx <= 1; sx += 2) {
        // The lamps sit at z = 1.92 either way, just past the body's half length of 1.9, so they
        // show on its front and rear faces instead of being buried inside.
        Add(f, K::Cube, at + vec3(0.55f * static_cast<float>(sx), 0.75f, 1.92f), vec3(0.35f, 0.2f, 0.06f),
            Rgb(0xfff6b0))
            .material.emission = 20;
        Add(f, K::Cube, at + vec3(0.6f * static_cast<float>(sx), 0.8f, -1.92f), vec3(0.3f, 0.16f, 0.06f),
            Rgb(0xff3b3b))
            .material.emission = 8;
    }
}

// Offsets and scales are both multiplied by `size`, so the two spheres keep their overlap at any
// size. Tree does the same with its trunk and cones.
void Bush(eng::RenderFrame& f, vec3 at, float size) {
    Add(f, eng::MeshKind::Sphere, at + vec3(0, 0.35f * size, 0), vec3(1.2f, 0.8f, 1.0f) * size,
        Rgb(0x4fbf5f));
    Add(f, eng::MeshKind::Sphere, at + vec3(0.4f * size, 0.3f * size, 0.2f * size), vec3(0.7f) * size,
        Rgb(0x5fd06d));
}

void Tree(eng::RenderFrame& f, vec3 at, float size) {
    Add(f, eng::MeshKind::Cylinder, at + vec3(0, 0.4f * size, 0), vec3(0.3f, 0.4f, 0.3f) * size,
        Rgb(0x8a5a3c));
    Add(f, eng::MeshKind::Cone, at + vec3(0, 1.35f * size, 0), vec3(1.5f, 1.3f, 1.5f) * size, Rgb(0x3fae5a));
    Add(f, eng::MeshKind::Cone, at + vec3(0, 2.05f * size, 0), vec3(1.1f, 1.0f, 1.1f) * size, Rgb(0x52c46a));
}
}  // namespace

void DemoFrame::FeedInput(const eng::InputFrame& input) {
    using Phase = eng::PointerEvent::Phase;
    for (const eng::PointerEvent& e : input.pointers) {
        // The first press anywhere takes the joystick, with its start point as the centre. While
        // it is held, presses by other pointers match neither branch and are ignored, so a second
        // finger can't move the stick.
        if (e.phase == Phase::Down && !dragPointer_) {
            dragPointer_ = e.id;
            dragStart_ = e.position;
            drag_ = glm::vec2(0);
            eng::AudioDevice::Current().Play("click", 0.6f, 1.0f, false);
        } else if (dragPointer_ == e.id) {
            // Screen y grows down; the axis grows up the screen. Full tilt at 60 UI pixels.
            drag_ = (e.position - dragStart_) * glm::vec2(1, -1) / 60.0f;
            // Limits the tilt to length 1 but keeps its direction. A drag 120 pixels to the right
            // gives (2, 0) and becomes (1, 0); one of 30 right and 30 up gives (0.5, 0.5) and
            // stays as it is.
            if (glm::length(drag_) > 1) drag_ = glm::normalize(drag_);
            // drag_ keeps its last value after release, which does no harm because Step reads it
            // only while dragPointer_ is set.
            if (e.phase == Phase::Up) dragPointer_.reset();
        }
    }
    // Stored on each call, even during a drag, so the keys take over in the first Step after the
    // pointer lifts.
    keys_ = input.moveAxis;
}

void DemoFrame::Step(double dt) {
    time_ += dt;
    // A held drag replaces the keys entirely, even when it is at rest in the centre; the two are
    // never added.
    const glm::vec2 moveAxis = dragPointer_ ? drag_ : keys_;
    // Kept for Build, which uses it for the knob's position and the strength of the player's bob.
    stick_ = moveAxis;
    // Below this small threshold neither position nor facing changes. Without it atan2(0, 0) would
    // give 0 and the player would snap round to face +z whenever the stick was let go.
    if (glm::length(moveAxis) > 0.01f) {
        // Up the screen is +z: the camera looks along +z.
        const vec3 velocity = vec3(moveAxis.x, 0, moveAxis.y) * 5.0f;
        // Full tilt moves 5 units a second. The clamps that follow hold the player inside the
        // scene, and since each axis is clamped alone, the player slides along an edge instead of
        // sticking to it.
        player_ += velocity * static_cast<float>(dt);
        player_.x = glm::clamp(player_.x, -7.0f, 7.0f);
        player_.z = glm::clamp(player_.z, -6.0f, 12.0f);
        // The arguments are x then z, so 0 degrees faces +z and a push to the right, (1, 0), gives
        // 90. Build passes this on as a yaw in degrees.
        facing_ = glm::degrees(std::atan2(moveAxis.x, moveAxis.y));
    }
}

// Const, and dependent only on uiSize, the clock and the player's state, so calling it twice
// between Steps gives the same frame.
eng::RenderFrame DemoFrame::Build(glm::vec2 uiSize) const {
    using K = eng::MeshKind;
    const float t = static_cast<float>(time_);
    eng::RenderFrame f;
    f.uiSize = uiSize;
    f.clearColor = Rgb(0x8fd3f4);
    f.lightDirection = vec3(-0.45f, -1.0f, 0.35f);
    const vec3 focus(0, 0, 2.5f);
    f.camera.position = focus + vec3(0, 25, -19.0f);
    f.camera.rotation = eng::math::LookRotation(focus + vec3(0, 0, 1.0f) - f.camera.position);
    f.camera.fieldOfView = 40.0f;

    // Grass, road and pavements.
    Add(f, K::Plane, vec3(0), vec3(6, 1, 6), Rgb(0x8fd16a));
    // The flat layers rise in tiny steps: the road is centred at y = 0.01, the dashes at 0.025 and
    // the stop line at 0.03. At equal heights their top faces would flicker against each other.
    Add(f, K::Cube, vec3(0, 0.01f, 3), vec3(4.2f, 0.02f, 60), Rgb(0x5d6573));
    Add(f, K::Cube, vec3(-2.6f, 0.06f, 3), vec3(1.0f, 0.12f, 60), Rgb(0xe9e3d3));
    Add(f, K::Cube, vec3(2.6f, 0.06f, 3), vec3(1.0f, 0.12f, 60), Rgb(0xe9e3d3));
    // The dashes are 1 long and 2 apart, so gaps and paint are equal. They run from z = -16 to 26.
    for (int i = -8; i < 14; ++i) {
        Add(f, K::Cube, vec3(0, 0.025f, static_cast<float>(i) * 2.0f), vec3(0.14f, 0.02f, 1.0f),
            Rgb(0xffffff));
    }
    // A yellow stop line at the barrier.
    Add(f, K::Cube, vec3(0, 0.03f, 5.2f), vec3(4.0f, 0.02f, 0.25f), Rgb(0xffd23f));

    // The customs booth with its striped barrier, lifting and dropping.
    const vec3 booth(3.9f, 0, 6.0f);
    Add(f, K::Cube, booth + vec3(0, 1.2f, 0), vec3(1.9f, 2.4f, 1.9f), Rgb(0xf4efe6));
    Add(f, K::Cube, booth + vec3(0, 1.5f, -0.96f), vec3(1.5f, 0.9f, 0.05f), Rgb(0x7fd0ff));
    Add(f, K::Cube, booth + vec3(0, 2.55f, 0), vec3(2.4f, 0.3f, 2.4f), Rgb(0xff5a4e));
    Add(f, K::Cube, booth + vec3(0, 2.8f, 0), vec3(1.2f, 0.3f, 1.2f), Rgb(0xffffff));
    Add(f, K::Cylinder, vec3(2.3f, 0.55f, 5.4f), vec3(0.35f, 0.55f, 0.35f), Rgb(0xffd23f));
    // The sine is shifted into 0 to 1, so the angle swings between 0 and 40 degrees, taking about
    // 4.8 seconds for a full cycle.
    const float lift = 40.0f * (0.5f + 0.5f * std::sin(t * 1.3f));
    const eng::Quat barrierRot = eng::math::FromEuler(vec3(0, 0, lift));
    for (int i = 0; i < 8; ++i) {
        // Segment centres run from -0.25 to -3.75 along the arm, half a unit apart, so the 0.5
        // long pieces meet end to end. Turning each offset by the same rotation as its piece keeps
        // the arm straight about the pivot at (2.3, 1.1, 5.4).
        const vec3 local(-0.25f - 0.5f * static_cast<float>(i), 0, 0);
        eng::MeshDraw d;
        d.mesh = K::Cube;
        d.model = eng::math::Compose(vec3(2.3f, 1.1f, 5.4f) + barrierRot * local, barrierRot,
                                     vec3(0.5f, 0.16f, 0.16f));
        d.material.color = i % 2 ? Rgb(0xffffff) : Rgb(0xff4d4d);
        f.meshes.push_back(d);
    }

    // The car in the scanner: its rear half is x-rayed, showing the cargo.
    const vec3 car(0, 0, 1.6f + 0.15f * std::sin(t * 0.8f));
    // The scan plane is tied to the car's centre, and the arch and laser below use it too. As the
    // car rocks between z = 1.45 and 1.75 they all move together, so the same half stays x-rayed.
    const float scanZ = car.z;
    Car(f, car, Rgb(0xff8c2e), Rgb(0xffb25c), scanZ);
    // The cargo has negative z offsets, from -0.8 to -1.5, which puts it behind the scan plane,
    // where the body is x-rayed. Cargo placed ahead of the plane would be hidden by the solid
    // half.
    Add(f, K::Cube, car + vec3(0.35f, 0.95f, -1.1f), vec3(0.6f, 0.5f, 0.6f), Rgb(0xc98a4b), vec3(0, 15, 0));
    Add(f, K::Cube, car + vec3(-0.4f, 0.9f, -0.8f), vec3(0.55f, 0.45f, 0.7f), Rgb(0xd9a066), vec3(0, -10, 0));
    Add(f, K::Sphere, car + vec3(-0.3f, 0.95f, -1.5f), vec3(0.5f), Rgb(0xff4fa3));

    // The scanner arch at the scan plane, with its laser.
    for (int sx = -1; sx <= 1; sx += 2) {
        Add(f, K::Cube, vec3(1.55f * static_cast<float>(sx), 1.3f, scanZ), vec3(0.22f, 2.6f, 0.3f),
            Rgb(0x3b4a6b));
    }
    Add(f, K::Cube, vec3(0, 2.65f, scanZ), vec3(3.32f, 0.25f, 0.34f), Rgb(0x3b4a6b));
    Add(f, K::Cube, vec3(0, 2.5f, scanZ), vec3(2.9f, 0.06f, 0.36f), Rgb(0x4ff0ff)).material.emission = 20;
    // Both ends use the same height expression, so the beam stays level while it sweeps between y
    // = 0.2 and 1.3.
    f.lines.push_back({vec3(-1.45f, 0.2f + 1.1f * (0.5f + 0.5f * std::sin(t * 3)), scanZ),
                       vec3(1.45f, 0.2f + 1.1f * (0.5f + 0.5f * std::sin(t * 3)), scanZ), Rgb(0x4ff0ff, 0.9f),
                       0.06f});

    // The player, with a stack of boxes on the back.
    const eng::Quat face = eng::math::FromEuler(vec3(0, facing_, 0));
    // The absolute value turns the sine into hops that never dip below the ground. They reach 0.05
    // when moving and 0.015 at rest, with the same threshold as in Step.
    const float bob = 0.05f * std::abs(std::sin(t * 6.0f)) * (glm::length(stick_) > 0.01f ? 1.0f : 0.3f);
    const vec3 p = player_ + vec3(0, bob, 0);
    Add(f, K::Capsule, p + vec3(0, 0.8f, 0), vec3(0.8f), Rgb(0x3d7cff), vec3(0, facing_, 0), true);
    for (int side = -1; side <= 1; side += 2) {
        // Offsets are turned by `face` before they are added to p, so eyes at positive z stay in
        // front and the boxes at -0.62 stay on the back whichever way the player turns.
        Add(f, K::Sphere, p + face * vec3(0.16f * static_cast<float>(side), 1.15f, 0.33f), vec3(0.16f),
            Rgb(0xffffff));
        Add(f, K::Sphere, p + face * vec3(0.16f * static_cast<float>(side), 1.15f, 0.4f), vec3(0.08f),
            Rgb(0x1b1f2a));
    }
    for (int i = 0; i < 3; ++i) {
        Add(f, K::Cube, p + face * vec3(0, 0.55f + 0.42f * static_cast<float>(i), -0.62f),
            vec3(0.62f, 0.4f, 0.5f), i % 2 ? Rgb(0xd9a066) : Rgb(0xc98a4b),
            vec3(0, facing_ + 4.0f * static_cast<float>(i), 0));
    }

    // Boxes bobbing over the pick-up pad.
    const vec3 pad(-4.3f, 0, 6.0f);
    Add(f, K::Cylinder, pad + vec3(0, 0.04f, 0), vec3(2.6f, 0.04f, 2.6f), Rgb(0x6fc3ff, 0.55f));
    for (int i = 0; i < 4; ++i) {
        // 1.5708 is a quarter turn, which spaces the four boxes evenly on a circle that rotates at
        // 0.6 radians a second. The same angle, converted to degrees, also spins each box.
        const float a = static_cast<float>(i) * 1.5708f + t * 0.6f;
        const vec3 at =
            pad + vec3(std::cos(a) * 0.7f, 0.7f + 0.18f * std::sin(t * 3.0f + static_cast<float>(i)),
                       std::sin(a) * 0.7f);
        Add(f, K::Cube, at, vec3(0.55f), Rgb(0xc98a4b), vec3(0, glm::degrees(a), 0), true);
    }

    // The police zone ring, filling.
    const vec3 zone(-4.0f, 0.05f, -0.4f);
    Add(f, K::Cylinder, zone, vec3(2.7f, 0.02f, 2.7f), Rgb(0xffd23f, 0.3f));
    // The reference is used up before the next Add, which could move the vector's storage.
    eng::MeshDraw& ring = Add(f, K::Torus, zone + vec3(0, 0.06f, 0), vec3(3.0f, 1.0f, 3.0f), Rgb(0xffc21a));
    ring.material.fillAmount = 0.7f;
    ring.material.emission = 6;
    Add(f, K::Cube, vec3(-4.0f, 0.5f, -0.4f), vec3(1.2f, 1.0f, 0.8f), Rgb(0x3657d6), vec3(0, 25, 0), true);

    // The queue behind, and the last car driving off beyond the barrier.
    Car(f, vec3(0, 0, -4.6f), Rgb(0x4f8dff), Rgb(0x7fb0ff));
    // The distance wraps every 3 seconds, so the car drives from z = 11 to 17 and starts again.
    Car(f, vec3(0, 0, 11.0f + std::fmod(t * 2.0f, 6.0f)), Rgb(0x45c46b), Rgb(0x7fe39a));

    // Scenery.
    Bush(f, vec3(-3.6f, 0, 9.8f), 1.0f);
    Bush(f, vec3(3.4f, 0, 0.2f), 0.8f);
    Bush(f, vec3(-6.0f, 0, -3.5f), 1.1f);
    Bush(f, vec3(3.6f, 0, 13.5f), 0.9f);
    for (int i = 0; i < 10; ++i) {
        // Flowers scattered on the grass.
        const float k = static_cast<float>(i);
        // Positions come from the index, not from a random generator, so the flowers stay put from
        // frame to frame. The x distance is at least 3.4, clear of the pavement's outer edge at
        // 3.1. For i = 1 the sine is positive, giving x = 4.77 and z = -0.7.
        const vec3 at(
            std::sin(k * 7.1f) > 0 ? 3.4f + std::fmod(k * 1.37f, 3.0f) : -3.4f - std::fmod(k * 1.37f, 3.0f),
            0.1f, -4.0f + std::fmod(k * 3.3f, 17.0f));
        Add(f, K::Sphere, at, vec3(0.22f),
            i % 3 == 0   ? Rgb(0xff6fa8)
            : i % 3 == 1 ? Rgb(0xffffff)
                         : Rgb(0xffe04f));
    }
    Tree(f, vec3(-6.2f, 0, 10.5f), 1.1f);
    Tree(f, vec3(6.3f, 0, 11.0f), 1.3f);
    Tree(f, vec3(6.0f, 0, -2.0f), 1.0f);
    Tree(f, vec3(-6.5f, 0, 2.5f), 0.9f);
    Tree(f, vec3(5.6f, 0, 2.4f), 0.8f);
    for (int i = 0; i < 3; ++i) {
        Add(f, K::Cube, vec3(-2.5f + 0.01f, 0.4f, 8.5f + 1.2f * static_cast<float>(i)),
            vec3(0.3f, 0.8f, 0.3f), Rgb(0xff7b3a));
    }
    Add(f, K::Wedge, vec3(4.4f, 0.3f, 9.4f), vec3(1.4f, 0.6f, 1.2f), Rgb(0xb8c4d6), vec3(0, 180, 0));

    // Coins bursting from the booth.
    for (int i = 0; i < 14; ++i) {
        const float k = static_cast<float>(i);
        // Each coin's age runs from 0 to 1 in about 1.1 seconds, and the 0.37 step staggers them
        // so they don't all burst at once. At t = 0, coin 1 has age 0.37, radius 0.77 and alpha
        // 0.63. Alpha nears 0 just before the age wraps, which hides the jump back to the start.
        const float life = std::fmod(t * 0.9f + k * 0.37f, 1.0f);
        const float a = k * 2.4f;
        f.particles.push_back(
            {booth + vec3(std::cos(a) * (0.4f + life), 3.1f + life * 1.8f, std::sin(a) * (0.4f + life)),
             0.28f, Rgb(0xffd23f, 1.0f - life)});
    }

    // A price tag over the pad, facing the camera.
    {
        // The tag is laid out in UI units round its own centre and the 0.01 scale shrinks it: 180
        // by 72 becomes 1.8 by 0.72 in the world. All three parts need this same transform to stay
        // together.
        const glm::mat4 tag =
            eng::math::Compose(pad + vec3(0, 2.4f, 0),
                               eng::math::LookRotation(glm::normalize(pad - f.camera.position)), vec3(0.01f));
        Image(f.worldUi, vec2(-90, -36), vec2(90, 36), Rgb(0xffffff, 0.95f), "rounded").transform = tag;
        Image(f.worldUi, vec2(-78, -26), vec2(-26, 26), Rgb(0xffffff), "coin").transform = tag;
        Text(f.worldUi, vec2(-24, -36), vec2(84, 36), "25", 48, Rgb(0x2b2f3a)).transform = tag;
        for (auto& d : f.worldUi) d.worldSpace = true;
    }

    // Screen UI: money, level, settings, the decision buttons and the joystick.
    std::vector<eng::UiDraw>& ui = f.ui;
    const float w = uiSize.x, h = uiSize.y;
    // Grows by seven a second from 1250; the cast drops the fraction so the display counts in
    // whole steps.
    const long money = 1250 + static_cast<long>(t * 7.0f);
    Image(ui, vec2(w * 0.5f - 110, 26), vec2(w * 0.5f + 110, 86), Rgb(0x1f2a44, 0.55f), "rounded");
    Image(ui, vec2(w * 0.5f - 100, 30), vec2(w * 0.5f - 48, 82), Rgb(0xffffff), "coin");
    Text(ui, vec2(w * 0.5f - 44, 26), vec2(w * 0.5f + 100, 86), WithCommas(money), 38, Rgb(0xffffff));
    Image(ui, vec2(18, 26), vec2(120, 86), Rgb(0xffffff, 0.9f), "rounded");
    Image(ui, vec2(24, 32), vec2(70, 80), Rgb(0xffc21a), "star");
    Text(ui, vec2(68, 26), vec2(116, 86), "3", 34, Rgb(0x2b2f3a));
    Image(ui, vec2(w - 78, 26), vec2(w - 18, 86), Rgb(0x1f2a44, 0.55f), "rounded");
    Image(ui, vec2(w - 70, 34), vec2(w - 26, 78), Rgb(0xffffff), "gear");
    Image(ui, vec2(w - 78, 98), vec2(w - 18, 158), Rgb(0x1f2a44, 0.55f), "rounded");
    Image(ui, vec2(w - 70, 106), vec2(w - 26, 150), Rgb(0xffffff), "speaker");

    // The lane's capacity as a radial timer.
    Image(ui, vec2(18, 100), vec2(78, 160), Rgb(0xffffff, 0.35f), "ring");
    Image(ui, vec2(18, 100), vec2(78, 160), Rgb(0x5bff8f), "ring").fill = eng::FillMethod::Radial360;
    // ui.back() is the green ring pushed just above, so nothing may be pushed between the two
    // lines. The fill restarts every 5 seconds: at 7 seconds, 1.4 wraps to 0.4.
    ui.back().fillAmount = static_cast<float>(std::fmod(time_ * 0.2, 1.0));
    Image(ui, vec2(32, 114), vec2(64, 146), Rgb(0xffffff), "box");

    // Decision buttons with a soft drop shadow.
    const float by = h * 0.69f;
    // Both shadows are pushed first and sit 6 pixels lower, so only their bottom edge shows below
    // the buttons. The buttons are only drawn here: a press on one reaches FeedInput like any
    // other and starts a drag.
    Image(ui, vec2(w * 0.5f - 200, by + 6), vec2(w * 0.5f - 20, by + 86), Rgb(0x000000, 0.18f), "rounded");
    Image(ui, vec2(w * 0.5f + 20, by + 6), vec2(w * 0.5f + 200, by + 86), Rgb(0x000000, 0.18f), "rounded");
    Image(ui, vec2(w * 0.5f - 200, by), vec2(w * 0.5f - 20, by + 80), Rgb(0xff5a5f), "rounded");
    Image(ui, vec2(w * 0.5f - 186, by + 16), vec2(w * 0.5f - 138, by + 64), Rgb(0xffffff), "cross");
    Text(ui, vec2(w * 0.5f - 140, by), vec2(w * 0.5f - 20, by + 80), "No", 40, Rgb(0xffffff));
    Image(ui, vec2(w * 0.5f + 20, by), vec2(w * 0.5f + 200, by + 80), Rgb(0x38c96b), "rounded");
    Image(ui, vec2(w * 0.5f + 34, by + 16), vec2(w * 0.5f + 82, by + 64), Rgb(0xffffff), "check");
    Text(ui, vec2(w * 0.5f + 80, by), vec2(w * 0.5f + 200, by + 80), "Yes", 40, Rgb(0xffffff));

    // The joystick at the bottom; the knob follows the movement input.
    const vec2 centre(w * 0.5f, h - 130);
    Image(ui, centre - vec2(86), centre + vec2(86), Rgb(0xffffff), "joystick_base");
    // y is negated because the stick's axis grows upward and the screen's grows downward. Full
    // tilt moves the knob 52 pixels, so (0, 1) puts it at h - 182. Keys move it too, since stick_
    // holds whichever input Step used.
    const vec2 knob = centre + vec2(stick_.x, -stick_.y) * 52.0f;
    Image(ui, knob - vec2(38), knob + vec2(38), Rgb(0xffffff), "joystick_knob");
    return f;
}

// The same arguments always give the same frame, so runs can be compared. `objects` sets only the
// mesh count; the 20 lines, 100 particles and 30 UI draws are fixed.
eng::RenderFrame DemoFrame::BenchScene(int objects, double seconds, glm::vec2 uiSize) {
    using K = eng::MeshKind;
    // Eight entries, matching the i % 8 below. The cube appears twice, and the torus must stay at
    // index 6, where the partial fill is applied.
    const K kinds[] = {K::Cube, K::Sphere, K::Capsule, K::Cylinder, K::Cone, K::Wedge, K::Torus, K::Cube};
    const float t = static_cast<float>(seconds);
    eng::RenderFrame f;
    f.uiSize = uiSize;
    f.camera.position = vec3(0, 34, -26);
    f.camera.rotation = eng::math::LookRotation(vec3(0, 0, 4) - f.camera.position);
    Add(f, K::Plane, vec3(0), vec3(6, 1, 6), Rgb(0x8fd16a));
    const int columns = 20;
    // The ground plane counts as one object, hence the minus one; with `objects` at 1 or less only
    // the plane is drawn.
    for (int i = 0; i < objects - 1; ++i) {
        const float x = (static_cast<float>(i % columns) - columns * 0.5f) * 1.5f;
        // Integer division gives the row. Object 25 is in column 5 of row 1, so it stands at x =
        // -7.5, z = -16.5.
        const float z = (static_cast<float>(i / columns) - 12.0f) * 1.5f;
        const float hue = static_cast<float>(i % 12) / 12.0f;
        // Three sines about a third of a turn apart give twelve repeating colours, each channel
        // staying between 0.1 and 1.0.
        const vec4 colour(0.55f + 0.45f * std::sin(hue * 6.283f),
                          0.55f + 0.45f * std::sin(hue * 6.283f + 2.1f),
                          0.55f + 0.45f * std::sin(hue * 6.283f + 4.2f), 1.0f);
        eng::MeshDraw& d =
            Add(f, kinds[i % 8], vec3(x, 0.6f + 0.2f * std::sin(t * 2 + static_cast<float>(i)), z),
                vec3(0.8f), colour, vec3(0, t * 40.0f + static_cast<float>(i * 7), 0), i % 3 == 0);
        // The different periods mix the material features over the shapes, and some objects get
        // several: object 0 has a shadow, transparency and a scan plane. That plane is set to the
        // object's own z, so it cuts through its middle.
        if (i % 19 == 0) d.material.transparency = 0.5f;
        if (i % 9 == 0) d.material.origin = z;
        if (i % 8 == 6) d.material.fillAmount = 0.6f;
    }
    for (int i = 0; i < 20; ++i) {
        // Same 1.5 spacing and -18 start as the object rows, so there is one line over each of the
        // first 20 rows.
        const float z = static_cast<float>(i) * 1.5f - 18.0f;
        f.lines.push_back({vec3(-15, 1.2f, z), vec3(15, 1.2f, z), Rgb(0x4ff0ff, 0.8f), 0.05f});
    }
    for (int i = 0; i < 100; ++i) {
        const float a = static_cast<float>(i) * 0.7f + t;
        f.particles.push_back(
            {vec3(std::cos(a) * 8, 2.5f + std::sin(a * 1.3f), std::sin(a) * 8), 0.3f, Rgb(0xffd23f)});
    }
    for (int i = 0; i < 10; ++i) {
        const float y = 20.0f + static_cast<float>(i) * 50.0f;
        Image(f.ui, vec2(20, y), vec2(200, y + 40), Rgb(0x1f2a44, 0.6f), "rounded");
        Image(f.ui, vec2(24, y + 4), vec2(56, y + 36), Rgb(0xffffff), "coin");
        Text(f.ui, vec2(60, y), vec2(200, y + 40), "Score " + std::to_string(i * 125), 26, Rgb(0xffffff));
    }
    return f;
}

}  // namespace app
