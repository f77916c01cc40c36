#pragma once
// The low-poly shapes every MeshKind draws with, as flat-shaded triangle lists (one normal per face).
// Front faces wind so that cross(b - a, c - a) points out of the shape.
#include <glm/glm.hpp>
#include <vector>

#include "engine/render/RenderFrame.h"

namespace app {

struct MeshVertex {
    glm::vec3 position;
    glm::vec3 normal;
};

class MeshGeometry {
public:
    // cube: size 1, centred; sphere: diameter 1; capsule and cylinder: height 2, diameter 1 (along y);
    // cone: base diameter 1 at y = -0.5, tip at y = 0.5; plane: 10 x 10 on XZ facing +y;
    // quad: 1 x 1 on XY facing -z; wedge: a unit box whose top slopes down toward -z;
    // torus: a flat ring on XZ of outer diameter 1 (its fill angle runs clockwise from +z seen from above).
    static std::vector<MeshVertex> Build(eng::MeshKind kind);
};

}  // namespace app
