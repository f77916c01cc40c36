/*
 * Fills a render frame with a fixed mix of meshes, lines, particles and UI draws whose size is set
 * by the object count. Small helpers each append one draw to the frame's lists and hand it back
 * for further changes. Nothing is kept between calls: movement comes only from the time passed in,
 * so equal arguments build the same frame.
 */
#include "app/DemoFrame.h"

#include <cmath>
#include <string>

#include "engine/math/Math.h"

namespace app {
namespace {
using glm::vec2;
using glm::vec3;
using glm::vec4;

vec4 Rgb(int hex, float a = 1.0f) {
    return {((hex >> 16) & 255) / 255.0f, ((hex >> 8) & 255) / 255.0f, (hex & 255) / 255.0f, a};
}

// The reference points into the frame's own list, so finish with it before the next Add, which may
// move the elements.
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

}  // namespace

eng::RenderFrame DemoFrame::BenchScene(int objects, double seconds, glm::vec2 uiSize) {
    using K = eng::MeshKind;
    const K kinds[] = {K::Cube, K::Sphere, K::Capsule, K::Cylinder, K::Cone, K::Wedge, K::Torus, K::Cube};
    const float t = static_cast<float>(seconds);
    eng::RenderFrame f;
    f.uiSize = uiSize;
    f.camera.position = vec3(0, 34, -26);
    f.camera.rotation = eng::math::LookRotation(vec3(0, 0, 4) - f.camera.position);
    Add(f, K::Plane, vec3(0), vec3(6, 1, 6), Rgb(0x8fd16a));
    const int columns = 20;
    // The ground plane counts as one object, hence the minus one; a count of 1 or less leaves just
    // the plane.
    for (int i = 0; i < objects - 1; ++i) {
        const float x = (static_cast<float>(i % columns) - columns * 0.5f) * 1.5f;
        // Integer division gives the row: i = 45 is column 5, row 2, so x = -7.5 and z = -15.
        const float z = (static_cast<float>(i / columns) - 12.0f) * 1.5f;
        const float hue = static_cast<float>(i % 12) / 12.0f;
        // Offsets of about a third of a turn keep the channels apart, each between 0.1 and 1.0.
        const vec4 colour(0.55f + 0.45f * std::sin(hue * 6.283f),
                          0.55f + 0.45f * std::sin(hue * 6.283f + 2.1f),
                          0.55f + 0.45f * std::sin(hue * 6.283f + 4.2f), 1.0f);
        eng::MeshDraw& d =
            Add(f, kinds[i % 8], vec3(x, 0.6f + 0.2f * std::sin(t * 2 + static_cast<float>(i)), z),
                vec3(0.8f), colour, vec3(0, t * 40.0f + static_cast<float>(i * 7), 0), i % 3 == 0);
        if (i % 19 == 0) d.material.transparency = 0.5f;
        if (i % 9 == 0) d.material.origin = z;
        // Index 6 in kinds is the torus, so only tori get a partial fill.
        if (i % 8 == 6) d.material.fillAmount = 0.6f;
    }
    for (int i = 0; i < 20; ++i) {
        const float z = static_cast<float>(i) * 1.5f - 18.0f;
        f.lines.push_back({vec3(-15, 1.2f, z), vec3(15, 1.2f, z), Rgb(0x4ff0ff, 0.8f), 0.05f});
    }
    for (int i = 0; i < 100; ++i) {
        // Steps of 0.7 radians wind the 100 particles about 11 times round a circle of radius 8.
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
