#pragma once
// The OpenGL ES 3.0 API the renderer uses. The same calls reach a desktop GL 3.3 core context through the
// system's GL dispatch when ES is missing; only the shader header differs.
#include <GLES3/gl3.h>
