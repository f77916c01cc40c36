#pragma once
// What one frame draws, as plain data: the engine fills it from the scene, the program's renderer draws it.
#include <cstdint>
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>
#include <string>
#include <vector>

namespace eng {

enum class MeshKind : std::uint8_t {
    Cube,
    Sphere,
    Capsule,
    Cylinder,
    Cone,
    Plane,
    Quad,
    Wedge,
    Torus,
    Count
};

// The named floats a material may carry, with the values that leave a mesh plain.
struct MaterialParams {
    glm::vec4 color{1, 1, 1, 1};
    float origin =
        5000.0f;  // world z of the x-ray plane: fragments with world z below it are drawn as a scan
    float transparency = 0.0f;  // 0 opaque .. 1 see-through
    float blacked = 0.0f;       // 0 .. 1 darkening
    float emission = 0.0f;      // glow strength (0 or about 20)
    float fillAmount = 1.0f;    // a ring filling 0 .. 1 (ring meshes only)
};

struct MeshDraw {
    MeshKind mesh = MeshKind::Cube;
    glm::mat4 model{1.0f};
    MaterialParams material;
    bool blobShadow = false;  // a soft dark disc on the ground under moving things
    bool silhouette = false;  // drawn as a flat silhouette where other meshes hide it
};

struct LineDraw {
    glm::vec3 from{0}, to{0};
    glm::vec4 color{1, 1, 1, 1};
    float width = 0.05f;  // world units
};

struct ParticleDraw {
    glm::vec3 position{0};
    float size = 0.2f;  // world units
    glm::vec4 color{1, 1, 1, 1};
};

enum class FillMethod : std::uint8_t { None, Horizontal, Vertical, Radial360 };
enum class TextAlign : std::uint8_t { Left, Center, Right };

// One UI element: a coloured (optionally sprite-textured, optionally filled) rectangle, or a text.
// Screen space: pixels of RenderFrame::uiSize, origin top-left, y down.
// World space: canvas units in the plane of `transform` (x right, y up), centred rect given by min/max.
struct UiDraw {
    enum class Kind : std::uint8_t { Image, Text } kind = Kind::Image;
    glm::vec2 min{0}, max{0};
    glm::vec4 color{1, 1, 1, 1};
    std::string sprite;  // built-in sprite name ("" = plain rectangle): see the renderer's sprite list
    FillMethod fill = FillMethod::None;
    float fillAmount = 1.0f;
    int fillOrigin = 0;  // radial: 0 top, clockwise; horizontal: 0 left; vertical: 0 bottom
    std::string text;
    float fontSize = 24.0f;  // pixels (screen) or canvas units (world)
    TextAlign align = TextAlign::Center;
    bool worldSpace = false;
    glm::mat4 transform{1.0f};  // world space only
    float rotation = 0;         // screen space only: degrees anticlockwise about the rect's centre
};

struct CameraView {
    glm::vec3 position{0, 10, -10};
    glm::quat rotation{1, 0, 0, 0};  // looks along its local +z, left-handed (+x right, +y up, +z forward)
    float fieldOfView = 40.0f;       // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
};

struct RenderFrame {
    CameraView camera;
    glm::vec4 clearColor{0.55f, 0.78f, 0.95f, 1.0f};
    glm::vec3 lightDirection{-0.4f, -1.0f, 0.3f};  // direction the light travels
    glm::vec2 uiSize{540, 960};                    // the screen-space UI coordinate extents
    std::vector<MeshDraw> meshes;
    std::vector<LineDraw> lines;
    std::vector<ParticleDraw> particles;
    std::vector<UiDraw> worldUi;  // drawn after the 3D scene, depth-tested
    std::vector<UiDraw> ui;       // drawn last, in order
};

}  // namespace eng
