#pragma once
// Every GLSL program the renderer uses, compiled once per context.
#include "app/ShaderProgram.h"

namespace app {

class Shaders {
public:
    // Returns false (after logging) when any program fails.
    bool Build(bool desktopGl);

    ShaderProgram mesh;      // lit flat-shaded instances; uXray picks the plain or the scanned part
    ShaderProgram shadow;    // blob shadows on the ground
    ShaderProgram line;      // camera-facing line quads
    ShaderProgram particle;  // camera-facing soft dots
    ShaderProgram ui;        // textured, filled UI quads (screen or world)
};

}  // namespace app
