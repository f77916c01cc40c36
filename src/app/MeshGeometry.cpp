/*
 * Generates each mesh kind as a plain triangle list, three unshared vertices per triangle, all
 * carrying the face normal, which gives flat shading. Build picks the shape and feeds corners to
 * Builder, directly or through Box and Lathe. Builder::Tri settles the winding from an outward
 * direction, so the shape code has to supply a correct direction but need not care about corner
 * order within a triangle.
 */
#include "app/MeshGeometry.h"

#include <cmath>

namespace app {
namespace {
constexpr float kPi = 3.14159265358979f;

class Builder {
public:
    // Adds a triangle wound so that its face normal points along `outward`.
    void Tri(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 outward) {
        glm::vec3 n = glm::cross(b - a, c - a);
        const float len = glm::length(n);
        // The cross product's length is twice the area. Triangles that collapse, as at the poles
        // of a lathe where two corners coincide, are dropped here before the division.
        if (len < 1e-9f) return;
        n /= len;
        if (glm::dot(n, outward) < 0) {
            // Exchanging two corners reverses the winding, and the normal is negated to stay in
            // step with it.
            std::swap(b, c);
            n = -n;
        }
        out.push_back({a, n});
        out.push_back({b, n});
        out.push_back({c, n});
    }
    // Two triangles; outward is judged from the quad's centre against `centre`.
    void Quad(glm::vec3 a, glm::vec3 b, glm::vec3 c, glm::vec3 d, glm::vec3 centre) {
        // The corners must run around the edge, since the split is along a-c. `centre` has to lie
        // on the inner side of the face; for a convex solid any interior point will do.
        const glm::vec3 mid = (a + b + c + d) * 0.25f;
        Tri(a, b, c, mid - centre);
        Tri(a, c, d, mid - centre);
    }
    std::vector<MeshVertex> out;
};

void Box(Builder& b, glm::vec3 lo, glm::vec3 hi) {
    const glm::vec3 c = (lo + hi) * 0.5f;
    // Picks a corner of the box: 0 takes the low side and 1 the high side on each axis.
    const auto p = [&](int x, int y, int z) {
        return glm::vec3(x ? hi.x : lo.x, y ? hi.y : lo.y, z ? hi.z : lo.z);
    };
    b.Quad(p(0, 0, 0), p(1, 0, 0), p(1, 1, 0), p(0, 1, 0), c);  // -z
    b.Quad(p(0, 0, 1), p(1, 0, 1), p(1, 1, 1), p(0, 1, 1), c);  // +z
    b.Quad(p(0, 0, 0), p(0, 1, 0), p(0, 1, 1), p(0, 0, 1), c);  // -x
    b.Quad(p(1, 0, 0), p(1, 1, 0), p(1, 1, 1), p(1, 0, 1), c);  // +x
    b.Quad(p(0, 0, 0), p(1, 0, 0), p(1, 0, 1), p(0, 0, 1), c);  // -y
    b.Quad(p(0, 1, 0), p(1, 1, 0), p(1, 1, 1), p(0, 1, 1), c);  // +y
}

// A surface of revolution about y through the profile points (radius, height), bottom to top.
void Lathe(Builder& b, const std::vector<glm::vec2>& profile, int segments) {
    const auto at = [&](int i, int s) {
        // The modulo makes the last segment end on exactly the vertices the first began with; the
        // sine of a rounded full turn would leave a hairline gap.
        const float a = 2 * kPi * static_cast<float>(s % segments) / static_cast<float>(segments);
        return glm::vec3(std::sin(a) * profile[i].x, profile[i].y, std::cos(a) * profile[i].x);
    };
    for (std::size_t i = 0; i + 1 < profile.size(); ++i) {
        const int k = static_cast<int>(i);
        for (int s = 0; s < segments; ++s) {
            const glm::vec3 a = at(k, s), bb = at(k, s + 1), c = at(k + 1, s + 1), d = at(k + 1, s);
            // The profile runs bottom to top around the outside, so (dy, -dr) in (radius, height) points out.
            const glm::vec3 mid = (a + bb + c + d) * 0.25f;
            const float dr = profile[i + 1].x - profile[i].x, dy = profile[i + 1].y - profile[i].y;
            glm::vec3 radial(mid.x, 0, mid.z);
            // Guards against normalising a zero vector when the middle of the face lies on the
            // axis.
            radial = glm::length(radial) > 1e-6f ? glm::normalize(radial) : glm::vec3(0);
            // On a cylinder wall dr is 0 and dy 2, giving a purely radial direction. On its bottom
            // cap dr is 0.5 and dy 0, giving (0, -0.5, 0), straight down; on the top cap dr is
            // -0.5 and the result points up.
            const glm::vec3 outward = radial * dy + glm::vec3(0, -dr, 0);
            b.Tri(a, bb, c, outward);
            b.Tri(a, c, d, outward);
        }
    }
}

std::vector<glm::vec2> HemisphereProfile(float radius, float centreY, bool top, int rings) {
    std::vector<glm::vec2> p;
    for (int i = 0; i <= rings; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(rings);  // 0 .. 1
        // The top half sweeps 0 to 90 degrees and the bottom half -90 to 0, so both run upwards as
        // Lathe expects. Each returns rings + 1 points.
        const float a = top ? t * kPi * 0.5f : -kPi * 0.5f + t * kPi * 0.5f;
        p.emplace_back(std::cos(a) * radius, centreY + std::sin(a) * radius);
    }
    return p;
}
}  // namespace

std::vector<MeshVertex> MeshGeometry::Build(eng::MeshKind kind) {
    Builder b;
    switch (kind) {
        case eng::MeshKind::Cube:
            Box(b, glm::vec3(-0.5f), glm::vec3(0.5f));
            break;
        case eng::MeshKind::Sphere: {
            std::vector<glm::vec2> profile;
            const int rings = 8;
            for (int i = 0; i <= rings; ++i) {
                const float a = -kPi * 0.5f + kPi * static_cast<float>(i) / rings;
                profile.emplace_back(std::cos(a) * 0.5f, std::sin(a) * 0.5f);
            }
            // The cosine of a rounded 90 degrees is not exactly 0; forcing the radius to 0 closes
            // each pole to a single point.
            profile.front().x = profile.back().x = 0;
            Lathe(b, profile, 14);
            break;
        }
        case eng::MeshKind::Capsule: {
            std::vector<glm::vec2> profile = HemisphereProfile(0.5f, -0.5f, false, 4);
            const std::vector<glm::vec2> top = HemisphereProfile(0.5f, 0.5f, true, 4);
            // The bottom half ends at (0.5, -0.5) and the top starts at (0.5, 0.5), so joining the
            // lists makes Lathe span the straight wall between them. The capsule is 2 high in
            // total.
            profile.insert(profile.end(), top.begin(), top.end());
            profile.front().x = profile.back().x = 0;
            Lathe(b, profile, 14);
            break;
        }
        case eng::MeshKind::Cylinder:
            // Starting and ending at radius 0 is what adds the caps; the body has radius 0.5 and
            // height 2.
            Lathe(b, {{0, -1}, {0.5f, -1}, {0.5f, 1}, {0, 1}}, 16);
            break;
        case eng::MeshKind::Cone:
            Lathe(b, {{0, -0.5f}, {0.5f, -0.5f}, {0, 0.5f}}, 16);
            break;
        case eng::MeshKind::Plane:
            // A 10 by 10 square seen from above only; there is no underside.
            b.Tri({-5, 0, -5}, {5, 0, -5}, {5, 0, 5}, {0, 1, 0});
            b.Tri({-5, 0, -5}, {5, 0, 5}, {-5, 0, 5}, {0, 1, 0});
            break;
        case eng::MeshKind::Quad:
            // A unit square whose normal points to -z, also single-sided.
            b.Tri({-0.5f, -0.5f, 0}, {0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {0, 0, -1});
            b.Tri({-0.5f, -0.5f, 0}, {0.5f, 0.5f, 0}, {-0.5f, 0.5f, 0}, {0, 0, -1});
            break;
        case eng::MeshKind::Wedge: {
            // The mean of the triangle's corners: y is (-0.5 - 0.5 + 0.5) / 3 and z the opposite.
            // The slope's middle is the origin, so its outward direction is (0, 0.1667, -0.1667),
            // up and to the front.
            const glm::vec3 c(0, -0.1667f, 0.1667f);  // inside the prism
            const glm::vec3 l0(-0.5f, -0.5f, -0.5f), l1(-0.5f, -0.5f, 0.5f), l2(-0.5f, 0.5f, 0.5f);
            const glm::vec3 r0(0.5f, -0.5f, -0.5f), r1(0.5f, -0.5f, 0.5f), r2(0.5f, 0.5f, 0.5f);
            b.Tri(l0, l1, l2, {-1, 0, 0});
            b.Tri(r0, r1, r2, {1, 0, 0});
            b.Quad(l0, r0, r1, l1, c);  // bottom
            b.Quad(l1, r1, r2, l2, c);  // back, +z
            b.Quad(l0, r0, r2, l2, c);  // slope
            break;
        }
        case eng::MeshKind::Torus: {
            // The ring spans radius 0.3 to 0.5 in the xz plane and is 0.2 thick.
            const float major = 0.4f, minor = 0.1f;
            const int around = 32, tube = 6;
            const auto at = [&](int i, int j) {
                const float a = 2 * kPi * static_cast<float>(i % around) / around;
                const float t = 2 * kPi * static_cast<float>(j % tube) / tube;
                const float r = major + minor * std::cos(t);
                return glm::vec3(std::sin(a) * r, minor * std::sin(t), std::cos(a) * r);
            };
            for (int i = 0; i < around; ++i) {
                for (int j = 0; j < tube; ++j) {
                    const glm::vec3 p0 = at(i, j), p1 = at(i + 1, j), p2 = at(i + 1, j + 1),
                                    p3 = at(i, j + 1);
                    // A torus is not convex: judged from the origin, the quads facing the hole
                    // would be turned inside out. Each quad is compared with the centre of its own
                    // tube section instead, taken halfway between i and i + 1.
                    const float a = 2 * kPi * (static_cast<float>(i) + 0.5f) / around;
                    const glm::vec3 tubeCentre(std::sin(a) * major, 0, std::cos(a) * major);
                    b.Quad(p0, p1, p2, p3, tubeCentre);
                }
            }
            break;
        }
        // Not a shape, so the result is an empty list.
        case eng::MeshKind::Count:
            break;
    }
    // A member of a local is not moved implicitly on return; without std::move the whole list
    // would be copied.
    return std::move(b.out);
}

}  // namespace app
