/*
 * Rasterises small named icons into RGBA pixels from signed distance functions. LayersFor turns a
 * name into a stack of layers, each pairing a distance function with a colour function. Draw
 * evaluates the stack at every pixel centre, converts distance to edge coverage and composites the
 * layers from first to last. The shapes are resolution independent, since the pixel size enters
 * only in Draw. Names lists what LayersFor can build, so the two have to change together.
 */
#include "app/Sprites.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <glm/glm.hpp>

namespace app {
namespace {
using glm::vec2;
using glm::vec4;
constexpr float kPi = 3.14159265358979f;

// Signed distances in sprite units: the sprite spans [-1, 1] on both axes, y up.
float Circle(vec2 p, float r) {
    return glm::length(p) - r;
}
float Ring(vec2 p, float r, float halfWidth) {
    return std::abs(glm::length(p) - r) - halfWidth;
}
// `half` is the outer half size, corners included: the box is shrunk by r and the distance then
// reduced by r. With half 0.96 and r 0.5, the point (0.96, 0) gives q = (0.5, -0.46) and a
// distance of 0, exactly on the edge.
float RoundBox(vec2 p, vec2 half, float r) {
    const vec2 q = glm::abs(p) - half + vec2(r);
    return glm::length(glm::max(q, vec2(0))) + std::min(std::max(q.x, q.y), 0.0f) - r;
}
float Segment(vec2 p, vec2 a, vec2 b, float halfWidth) {
    const vec2 pa = p - a, ba = b - a;
    // Clamping the projection to the segment gives round ends. The two points must differ, or this
    // divides zero by zero.
    const float h = glm::clamp(glm::dot(pa, ba) / glm::dot(ba, ba), 0.0f, 1.0f);
    return glm::length(pa - ba * h) - halfWidth;
}
float Polyline(vec2 p, const std::vector<vec2>& pts, float halfWidth) {
    // Fewer than two points leave this huge distance, which covers no pixel.
    float d = 1e9f;
    for (std::size_t i = 0; i + 1 < pts.size(); ++i)
        d = std::min(d, Segment(p, pts[i], pts[i + 1], halfWidth));
    return d;
}
// Exact distance to a closed polygon, negative inside.
float Polygon(vec2 p, const std::vector<vec2>& v) {
    // d holds the squared distance until the return, which saves a square root per edge. The list
    // must not be empty.
    float d = glm::dot(p - v[0], p - v[0]);
    float s = 1.0f;
    // j trails i and starts at the last vertex, so the closing edge is included without repeating
    // the first point.
    for (std::size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
        const vec2 e = v[j] - v[i], w = p - v[i];
        const vec2 b = w - e * glm::clamp(glm::dot(w, e) / glm::dot(e, e), 0.0f, 1.0f);
        d = std::min(d, glm::dot(b, b));
        // The sign flips at each edge that a horizontal ray from p crosses, so an odd number of
        // crossings means inside, whichever way the points wind. Pairing >= with < makes a vertex
        // shared by two edges count once.
        const bool c1 = p.y >= v[i].y, c2 = p.y<v[j].y, c3 = e.x * w.y> e.y * w.x;
        if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
    }
    return s * std::sqrt(d);
}
float Union(float a, float b) {
    return std::min(a, b);
}
float Subtract(float a, float b) {
    return std::max(a, -b);
}
// Turns a filled shape into a band of halfWidth on both sides of its outline.
float Stroke(float d, float halfWidth) {
    return std::abs(d) - halfWidth;
}

std::vector<vec2> Star(float outer, float inner) {
    std::vector<vec2> v;
    for (int i = 0; i < 10; ++i) {
        // Starts at the top and steps 36 degrees, with outer points at even indices.
        const float a = kPi * 0.5f + static_cast<float>(i) * kPi / 5.0f;
        const float r = (i % 2) ? inner : outer;
        v.emplace_back(std::cos(a) * r, std::sin(a) * r);
    }
    return v;
}

float Speaker(vec2 p) {
    // The body's right edge at -0.42 overlaps the cone's left edge at -0.45, so no seam shows
    // between them.
    const float body = RoundBox(p - vec2(-0.62f, 0), vec2(0.2f, 0.26f), 0.04f);
    const float cone = Polygon(p, {{-0.45f, -0.26f}, {0.02f, -0.68f}, {0.02f, 0.68f}, {-0.45f, 0.26f}});
    return Union(body, cone);
}
float Arc(vec2 p, vec2 centre, float r, float halfWidth, float halfAngle) {
    const vec2 q = p - centre;
    const float a = std::atan2(q.y, q.x);
    if (std::abs(a) > halfAngle) {
        // Round caps at the arc's ends.
        const vec2 e1(std::cos(halfAngle) * r, std::sin(halfAngle) * r);
        const vec2 e2(e1.x, -e1.y);
        return std::min(glm::length(q - e1), glm::length(q - e2)) - halfWidth;
    }
    return Ring(q, r, halfWidth);
}

// Both functions take sprite units. The shape is negative inside, and the colour's alpha is
// straight, not premultiplied.
struct Layer {
    std::function<float(vec2)> shape;
    std::function<vec4(vec2)> colour;
};
vec4 Solid(float r, float g, float b, float a = 1.0f) {
    return {r, g, b, a};
}

// Layers are listed from bottom to top; an unknown name gives an empty list.
std::vector<Layer> LayersFor(const std::string& name) {
    const auto white = [](vec2) { return Solid(1, 1, 1); };
    // A constant -1 counts as deep inside: coverage is 0.5 + size / 2, which is at least 1 even
    // for a one-pixel sprite.
    if (name == "white") return {{[](vec2) { return -1.0f; }, white}};
    if (name == "circle") return {{[](vec2 p) { return Circle(p, 0.94f); }, white}};
    if (name == "ring") return {{[](vec2 p) { return Ring(p, 0.78f, 0.16f); }, white}};
    if (name == "rounded") return {{[](vec2 p) { return RoundBox(p, vec2(0.96f), 0.5f); }, white}};
    if (name == "arrow") {
        return {{[](vec2 p) {
                     const float head = Polygon(p, {{0, 0.92f}, {0.78f, 0.08f}, {-0.78f, 0.08f}});
                     // The shaft's top at 0.14 reaches past the head's base at 0.08, which joins
                     // the two.
                     const float shaft = RoundBox(p - vec2(0, -0.38f), vec2(0.28f, 0.52f), 0.06f);
                     return Union(head, shaft);
                 },
                 white}};
    }
    if (name == "joystick_base") {
        std::vector<Layer> l = {
            {[](vec2 p) { return Circle(p, 0.96f); }, [](vec2) { return Solid(1, 1, 1, 0.28f); }},
            {[](vec2 p) { return Ring(p, 0.88f, 0.06f); }, [](vec2) { return Solid(1, 1, 1, 0.85f); }}};
        for (int i = 0; i < 4; ++i) {
            const float a = static_cast<float>(i) * kPi * 0.5f;
            const vec2 dir(std::cos(a), std::sin(a)), side(-dir.y, dir.x);
            const vec2 tip = dir * 0.74f, b1 = dir * 0.58f + side * 0.12f, b2 = dir * 0.58f - side * 0.12f;
            // Captured by value because the corner points go out of scope with each turn of the
            // loop, while the layer lives on in the list.
            l.push_back({[=](vec2 p) {
                             return Polygon(p, {tip, b1, b2});
                         },
                         [](vec2) { return Solid(1, 1, 1, 0.7f); }});
        }
        return l;
    }
    if (name == "joystick_knob") {
        return {{[](vec2 p) { return Circle(p, 0.94f); }, [](vec2) { return Solid(0.72f, 0.75f, 0.82f); }},
                {[](vec2 p) { return Circle(p, 0.84f); },
                 [](vec2 p) {
                     // Runs from 0 at the bottom to 1 at the top, making the face lighter upward.
                     // The larger circle beneath stays visible as a rim between 0.84 and 0.94.
                     const float t = glm::clamp(0.5f + 0.5f * p.y, 0.0f, 1.0f);
                     return Solid(0.86f + 0.14f * t, 0.88f + 0.12f * t, 0.93f + 0.07f * t);
                 }}};
    }
    if (name == "coin") {
        return {
            {[](vec2 p) { return Circle(p, 0.95f); }, [](vec2) { return Solid(0.78f, 0.50f, 0.08f); }},
            {[](vec2 p) { return Circle(p, 0.80f); },
             [](vec2 p) {
                 // The x term tilts the gradient, so the coin brightens toward the upper right.
                 const float t = glm::clamp(0.5f + 0.5f * (p.y + p.x * 0.3f), 0.0f, 1.0f);
                 return Solid(0.98f, 0.70f + 0.14f * t, 0.12f + 0.16f * t);
             }},
            {[](vec2 p) { return Ring(p, 0.64f, 0.04f); }, [](vec2) { return Solid(0.86f, 0.58f, 0.10f); }},
            {[](vec2 p) { return Polygon(p, Star(0.46f, 0.2f)); },
             [](vec2) { return Solid(1.0f, 0.95f, 0.6f); }}};
    }
    if (name == "box") {
        return {{[](vec2 p) { return RoundBox(p, vec2(0.88f, 0.8f), 0.1f); },
                 [](vec2) { return Solid(0.55f, 0.36f, 0.19f); }},
                {[](vec2 p) { return RoundBox(p, vec2(0.78f, 0.7f), 0.05f); },
                 [](vec2) { return Solid(0.84f, 0.60f, 0.35f); }},
                {[](vec2 p) { return RoundBox(p, vec2(0.16f, 0.7f), 0.0f); },
                 [](vec2) { return Solid(0.95f, 0.84f, 0.60f); }},
                {[](vec2 p) { return RoundBox(p - vec2(0, 0.3f), vec2(0.78f, 0.035f), 0.0f); },
                 [](vec2) { return Solid(0.62f, 0.42f, 0.22f); }}};
    }
    if (name == "cash") {
        return {
            {[](vec2 p) { return RoundBox(p, vec2(0.96f, 0.58f), 0.1f); },
             [](vec2) { return Solid(0.16f, 0.50f, 0.22f); }},
            {[](vec2 p) { return RoundBox(p, vec2(0.86f, 0.48f), 0.06f); },
             [](vec2) { return Solid(0.40f, 0.78f, 0.40f); }},
            {[](vec2 p) { return Stroke(RoundBox(p, vec2(0.72f, 0.36f), 0.04f), 0.03f); },
             [](vec2) { return Solid(0.24f, 0.60f, 0.28f); }},
            {[](vec2 p) { return Circle(p, 0.26f); }, [](vec2) { return Solid(0.70f, 0.92f, 0.62f); }},
            {[](vec2 p) { return Ring(p, 0.26f, 0.04f); }, [](vec2) { return Solid(0.24f, 0.60f, 0.28f); }}};
    }
    if (name == "check") {
        return {{[](vec2 p) {
                     return Polyline(p, {{-0.62f, 0.02f}, {-0.18f, -0.46f}, {0.66f, 0.52f}}, 0.15f);
                 },
                 white}};
    }
    if (name == "cross") {
        return {{[](vec2 p) {
                     return Union(Segment(p, {-0.6f, -0.6f}, {0.6f, 0.6f}, 0.15f),
                                  Segment(p, {-0.6f, 0.6f}, {0.6f, -0.6f}, 0.15f));
                 },
                 white}};
    }
    if (name == "lock") {
        // A padlock: a shackle arch over a body with a keyhole.
        return {{[](vec2 p) {
                     const float body = RoundBox(p - vec2(0, -0.3f), vec2(0.62f, 0.5f), 0.12f);
                     // The max with 0.2 - p.y cuts the ring to its half above y = 0.2. The legs
                     // share the ring's centre line and width, 0.38 and 0.12, and run down into
                     // the body, whose top is also at 0.2.
                     const float arch = std::max(Ring(p - vec2(0, 0.2f), 0.38f, 0.12f), 0.2f - p.y);
                     const float legs = Union(RoundBox(p - vec2(-0.38f, 0.2f), vec2(0.12f, 0.2f), 0.0f),
                                              RoundBox(p - vec2(0.38f, 0.2f), vec2(0.12f, 0.2f), 0.0f));
                     const float hole = Union(Circle(p - vec2(0, -0.2f), 0.13f),
                                              RoundBox(p - vec2(0, -0.42f), vec2(0.05f, 0.16f), 0.02f));
                     // The keyhole is cut from the body before the shackle is added, so it cannot
                     // bite into the shackle.
                     return Union(Subtract(body, hole), Union(arch, legs));
                 },
                 white}};
    }
    // Taking 0.02 off the distance grows the outline by that much and rounds the points.
    if (name == "star") return {{[](vec2 p) { return Polygon(p, Star(0.96f, 0.42f)) - 0.02f; }, white}};
    if (name == "gear") {
        return {{[](vec2 p) {
                     const float a = std::atan2(p.y, p.x);
                     // Eight teeth: the radius steps between 0.66 and 0.9 with soft flanks.
                     const float tooth = glm::smoothstep(-0.25f, 0.25f, std::cos(a * 8.0f));
                     const float outer = glm::length(p) - (0.66f + 0.26f * tooth);
                     // The radius varies with the angle, so `outer` is not a true distance.
                     // Scaling it by 0.8 stretches the edge ramp in Draw from 1 to 1.25 pixels of
                     // radius.
                     return Subtract(outer * 0.8f, Circle(p, 0.28f));
                 },
                 white}};
    }
    if (name == "speaker") {
        return {{[](vec2 p) {
                     float d = Speaker(p);
                     // Both waves share a centre just right of the cone's edge; the outer one
                     // reaches x = 0.82.
                     d = Union(d, Arc(p, {0.05f, 0}, 0.42f, 0.07f, 0.85f));
                     return Union(d, Arc(p, {0.05f, 0}, 0.7f, 0.07f, 0.85f));
                 },
                 white}};
    }
    if (name == "speaker_off") {
        return {{[](vec2 p) {
                     const vec2 c(0.58f, 0);
                     const float x =
                         Union(Segment(p, c + vec2(-0.26f, -0.26f), c + vec2(0.26f, 0.26f), 0.07f),
                               Segment(p, c + vec2(-0.26f, 0.26f), c + vec2(0.26f, -0.26f), 0.07f));
                     // Subtracting an offset from p moves the shape by that offset: the speaker
                     // goes 0.12 left, leaving room for the cross.
                     return Union(Speaker(p - vec2(-0.12f, 0)), x);
                 },
                 white}};
    }
    if (name == "vibrate") {
        return {{[](vec2 p) {
                     float d = Stroke(RoundBox(p, vec2(0.32f, 0.62f), 0.1f), 0.06f);
                     d = Union(d, RoundBox(p - vec2(0, -0.46f), vec2(0.08f, 0.03f), 0.02f));
                     const std::vector<vec2> zig = {
                         {0.52f, 0.42f}, {0.74f, 0.24f}, {0.52f, 0.06f}, {0.74f, -0.12f}, {0.52f, -0.3f}};
                     std::vector<vec2> mirrored;
                     // Negating x repeats the right-hand zigzag on the left, so only one needs
                     // editing.
                     for (vec2 z : zig) mirrored.emplace_back(-z.x, z.y);
                     return Union(d, Union(Polyline(p, zig, 0.05f), Polyline(p, mirrored, 0.05f)));
                 },
                 white}};
    }
    return {};
}
}  // namespace

const std::vector<std::string>& Sprites::Names() {
    static const std::vector<std::string> names = {
        "white", "circle", "ring",  "rounded", "arrow", "joystick_base", "joystick_knob", "coin",    "box",
        "cash",  "check",  "cross", "star",    "gear",  "speaker",       "speaker_off",   "vibrate", "lock"};
    return names;
}

// The corner of "rounded" ends 0.04 + 0.5 = 0.54 units in from the sprite's edge, which is 0.27 of
// its width of 2 and within 0.32. Changing that shape's size or radius means checking this value
// again.
float Sprites::SliceBorder(const std::string& name) {
    return name == "rounded" ? 0.32f : 0.0f;
}

// Returns false without touching the buffer for an unknown name or a size that is not positive.
// Otherwise writes size * 4 bytes per row, with rows `stride` bytes apart and the top row first.
bool Sprites::Draw(const std::string& name, int size, std::uint8_t* rgba, int stride) {
    const std::vector<Layer> layers = LayersFor(name);
    if (layers.empty() || size <= 0) return false;
    const float pixel = 2.0f / static_cast<float>(size);  // one pixel in sprite units
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            // Samples at pixel centres and flips y: at size 4 a pixel is 0.5 units, so the first
            // pixel sits at (-0.75, 0.75).
            const vec2 p(-1.0f + (static_cast<float>(x) + 0.5f) * pixel,
                         1.0f - (static_cast<float>(y) + 0.5f) * pixel);
            vec4 out(0);  // premultiplied while compositing
            for (const Layer& layer : layers) {
                // Gives a ramp one pixel wide centred on the edge: 1 from half a pixel inside, 0.5
                // on the edge, 0 from half a pixel outside.
                const float coverage = glm::clamp(0.5f - layer.shape(p) / pixel, 0.0f, 1.0f);
                if (coverage <= 0) continue;
                const vec4 c = layer.colour(p);
                const float a = c.a * coverage;
                // Places the layer over what is there already: alpha 0.7 over 0.28 gives 0.7 +
                // 0.28 * 0.3 = 0.784.
                out = vec4(glm::vec3(c) * a, a) + out * (1.0f - a);
            }
            // The cast widens the row offset before multiplying, so that a large image does not
            // overflow int where pointers are 64-bit.
            std::uint8_t* px = rgba + static_cast<std::ptrdiff_t>(y) * stride + x * 4;
            // Clear pixels keep the outer colour so that filtering does not fringe toward black or white.
            const glm::vec3 straight =
                out.a > 0 ? glm::vec3(out) / out.a : glm::vec3(layers.front().colour(p));
            // Colour is stored with straight alpha, hence the division above; lround rounds to the
            // nearest step where a plain cast would truncate.
            for (int i = 0; i < 3; ++i)
                px[i] = static_cast<std::uint8_t>(std::lround(glm::clamp(straight[i], 0.0f, 1.0f) * 255));
            px[3] = static_cast<std::uint8_t>(std::lround(glm::clamp(out.a, 0.0f, 1.0f) * 255));
        }
    }
    return true;
}

}  // namespace app
