#pragma once
// The fixed scene the draw benchmark renders (--bench): mixed meshes in a grid, a few transparent,
// some x-rayed, with lines, particles and UI, so the figure is comparable from build to build.
#include <glm/glm.hpp>

#include "engine/render/RenderFrame.h"

namespace app {

class DemoFrame {
public:
    static eng::RenderFrame BenchScene(int objects, double seconds, glm::vec2 uiSize);
};

}  // namespace app
