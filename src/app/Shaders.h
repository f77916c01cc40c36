#pragma once
// Every GLSL program the renderer uses, compiled once per context.
#include "app/ShaderProgram.h"

namespace app {

class Shaders {
public:
    // The programs the splash draws with (meshes and UI); false (after logging) when one fails.
    bool Build(bool desktopGl);
    // The others (shadows, lines, particles), which the first frame goes without; compiles them once and
    // returns whether they are ready.
    bool BuildRest();

    ShaderProgram mesh;      // lit flat-shaded instances; uXray picks the plain or the scanned part
    ShaderProgram shadow;    // blob shadows on the ground
    ShaderProgram line;      // camera-facing line quads
    ShaderProgram particle;  // camera-facing soft dots
    ShaderProgram ui;        // textured, filled UI quads (screen or world)

private:
    bool desktopGl_ = false;
    bool restTried_ = false;
};

}  // namespace app
