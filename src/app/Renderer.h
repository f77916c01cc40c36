#pragma once
// Draws a RenderFrame into the bound framebuffer: lit flat-shaded meshes batched into instanced draws by
// mesh kind and pass, the silhouette of a figure where the scene hides it, blob shadows, x-ray scans,
// transparent meshes back to front, glowing meshes again on top of the scans with a halo, lines, particles,
// then world-space and screen-space UI.
#include <array>
#include <glm/glm.hpp>
#include <memory>
#include <vector>

#include "app/Meshes.h"
#include "app/Shaders.h"
#include "engine/render/RenderFrame.h"

namespace app {

class UiRenderer;

class Renderer {
public:
    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Needs a current GL context. `desktopGl` compiles the shaders for desktop GL 3.3 core instead of ES 3.0.
    // Compiles only what the splash draws with; the rest compiles on first use or at FinishInit.
    bool Init(bool desktopGl);
    // Compiles the remaining programs now (the window does it once its first frame is shown); false when
    // one of them fails.
    bool FinishInit() { return shaders_.BuildRest(); }
    // `seconds` animates the scan lines.
    void Draw(const eng::RenderFrame& frame, glm::ivec2 viewport, float seconds = 0);
    int lastDrawCalls() const { return drawCalls_; }
    const UiRenderer& ui() const { return *ui_; }

    // Left-handed: the camera looks along its local +z; depth maps to GL's -1..1.
    static glm::mat4 ViewMatrix(const eng::CameraView& camera);
    static glm::mat4 ProjectionMatrix(const eng::CameraView& camera, float aspect);

private:
    struct Instance {
        glm::mat4 model;
        glm::vec4 color;
        glm::vec4 params;  // origin, blacked, emission, fill amount
    };
    struct Batch {
        eng::MeshKind kind;
        int first, count;
    };
    static constexpr std::size_t kKinds = static_cast<std::size_t>(eng::MeshKind::Count);

    void CollectMeshes(const eng::RenderFrame& frame, const glm::vec3& eye, const glm::vec3& forward);
    enum class Pass { Plain, Xray, Halo, Silhouette };
    void DrawBatches(const std::vector<Batch>& batches, Pass pass);
    void DrawShadows(const glm::mat4& viewProj);
    void DrawLines(const eng::RenderFrame& frame, const glm::mat4& viewProj);
    void DrawParticles(const eng::RenderFrame& frame, const glm::mat4& viewProj);

    Shaders shaders_;
    Meshes meshes_;
    std::unique_ptr<UiRenderer> ui_;
    unsigned instanceVbo_ = 0, cornerVbo_ = 0, lineCornerVbo_ = 0;
    unsigned shadowVao_ = 0, shadowVbo_ = 0, lineVao_ = 0, lineVbo_ = 0, particleVao_ = 0, particleVbo_ = 0;
    int drawCalls_ = 0;

    // Scratch kept between frames so that steady frames do not allocate.
    std::array<std::vector<Instance>, kKinds> opaque_, figures_, xray_, glow_;
    std::vector<std::pair<float, std::pair<eng::MeshKind, Instance>>> transparent_;
    std::vector<glm::vec4> shadows_;
    std::vector<Instance> packed_;
    std::vector<Batch> opaqueBatches_, figureBatches_, xrayBatches_, glowBatches_, transparentBatches_;
    std::vector<float> scratch_;
    std::vector<const eng::UiDraw*> worldUi_, screenUi_;
};

}  // namespace app
