/*
 * Turns a RenderFrame into OpenGL draws. Init has to succeed before Draw, because it makes the
 * shaders, buffers and vertex arrays that Draw binds. Draw has CollectMeshes sort the frame's
 * meshes into groups and pack them into a single instance buffer, and DrawBatches then draws
 * ranges of that buffer, pass by pass. The order of passes matters: opaque meshes lay down depth,
 * the blended passes test against it without writing, and screen UI comes last with the test off.
 */
#include "app/Renderer.h"

#include <algorithm>
#include <cstddef>
#include <glm/gtc/matrix_transform.hpp>

#include "app/Gl.h"
#include "app/UiRenderer.h"

namespace app {
namespace {
constexpr float kPlainOrigin = 4999.0f;  // an origin at or beyond this leaves the mesh plain
constexpr float kGlowEmission = 0.5f;    // opaque closed meshes glowing more than this show through scans
constexpr float kHaloWidth = 0.035f;     // world units around a glowing mesh

// DrawBatches culls the back faces of these kinds alone: a flat plane or quad would vanish when
// seen from behind. CollectMeshes also keeps the other kinds out of the glow group, whose halo is
// drawn from back faces.
bool ClosedMesh(eng::MeshKind kind) {
    return kind != eng::MeshKind::Plane && kind != eng::MeshKind::Quad && kind != eng::MeshKind::Torus;
}

// Alpha has its own factors so that blending over an opaque pixel keeps it opaque: source alpha
// 0.5 over 1 gives 0.5 + 1 * 0.5 = 1, where the colour factors would give 0.25 + 0.5 = 0.75.
void Blend(bool on) {
    if (on) {
        glEnable(GL_BLEND);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
}
}  // namespace

Renderer::Renderer() : ui_(std::make_unique<UiRenderer>()) {}

// Needs the GL context to be current still. The literal counts must follow the lengths of the two
// arrays.
Renderer::~Renderer() {
    const GLuint buffers[] = {instanceVbo_, cornerVbo_, lineCornerVbo_, shadowVbo_, lineVbo_, particleVbo_};
    const GLuint arrays[] = {shadowVao_, lineVao_, particleVao_};
    glDeleteBuffers(6, buffers);
    glDeleteVertexArrays(3, arrays);
}

// Needs a current GL context. False when the mesh shaders or the UI renderer cannot be set up;
// Draw must not be called then.
bool Renderer::Init(bool desktopGl) {
    if (!shaders_.Build(desktopGl)) return false;
    meshes_.Upload();
    glGenBuffers(1, &instanceVbo_);

    // Four corners in triangle-strip order, a unit square centred on zero; shadows and particles
    // share it.
    const float corners[] = {-0.5f, -0.5f, 0.5f, -0.5f, -0.5f, 0.5f, 0.5f, 0.5f};
    glGenBuffers(1, &cornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, cornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof corners, corners, GL_STATIC_DRAW);
    const float lineCorners[] = {0, -1, 1, -1, 0, 1, 1, 1};
    glGenBuffers(1, &lineCornerVbo_);
    glBindBuffer(GL_ARRAY_BUFFER, lineCornerVbo_);
    glBufferData(GL_ARRAY_BUFFER, sizeof lineCorners, lineCorners, GL_STATIC_DRAW);

    // Each of these vertex arrays takes a unit quad at location 0 and per-instance data after it.
    const auto quadArray = [&](GLuint& vao, GLuint& vbo, GLuint corner, std::initializer_list<int> sizes) {
        glGenVertexArrays(1, &vao);
        glGenBuffers(1, &vbo);
        glBindVertexArray(vao);
        glBindBuffer(GL_ARRAY_BUFFER, corner);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
        // glVertexAttribPointer remembers the buffer bound at the time of the call, so the
        // instance buffer is bound only after location 0 has taken the corners.
        glBindBuffer(GL_ARRAY_BUFFER, vbo);
        // The instance floats are tightly packed. For lines, {3, 3, 4, 1} gives a stride of 11
        // floats, with locations 1 to 4 starting at floats 0, 3, 6 and 10.
        int stride = 0;
        for (int s : sizes) stride += s;
        GLuint loc = 1;
        std::size_t offset = 0;
        for (int s : sizes) {
            glEnableVertexAttribArray(loc);
            glVertexAttribPointer(loc, s, GL_FLOAT, GL_FALSE, stride * static_cast<GLsizei>(sizeof(float)),
                                  reinterpret_cast<const void*>(offset * sizeof(float)));
            glVertexAttribDivisor(loc, 1);
            offset += static_cast<std::size_t>(s);
            ++loc;
        }
    };
    // These sizes must match, in order and number, the floats that DrawShadows, DrawLines and
    // DrawParticles upload.
    quadArray(shadowVao_, shadowVbo_, cornerVbo_, {4});
    quadArray(lineVao_, lineVbo_, lineCornerVbo_, {3, 3, 4, 1});
    quadArray(particleVao_, particleVbo_, cornerVbo_, {4, 4});
    glBindVertexArray(0);
    return ui_->Init(&shaders_.ui);
}

glm::mat4 Renderer::ViewMatrix(const eng::CameraView& camera) {
    const glm::mat4 pose = glm::translate(glm::mat4(1), camera.position) * glm::mat4_cast(camera.rotation);
    return glm::inverse(pose);
}

// Left-handed, looking along +z, with depth from -1 to 1 as OpenGL clips it. The field of view is
// the vertical angle in degrees, and aspect must not be zero.
glm::mat4 Renderer::ProjectionMatrix(const eng::CameraView& camera, float aspect) {
    return glm::perspectiveLH_NO(glm::radians(camera.fieldOfView), aspect, camera.nearClip, camera.farClip);
}

// A mesh may join several groups: a scanned, opaque, glowing one is packed three times, for the
// plain, x-ray and glow passes. The groups are rebuilt for each frame.
void Renderer::CollectMeshes(const eng::RenderFrame& frame, const glm::vec3& eye, const glm::vec3& forward) {
    for (auto& v : opaque_) v.clear();
    for (auto& v : figures_) v.clear();
    for (auto& v : xray_) v.clear();
    for (auto& v : glow_) v.clear();
    transparent_.clear();
    shadows_.clear();
    for (const eng::MeshDraw& m : frame.meshes) {
        const std::size_t k = static_cast<std::size_t>(m.mesh);
        // The kind indexes the group arrays below, so a value out of range is skipped; a negative
        // one becomes huge in the cast and is caught too.
        if (k >= kKinds) continue;
        const eng::MaterialParams& p = m.material;
        glm::vec4 color = p.color;
        color.a *= 1.0f - std::clamp(p.transparency, 0.0f, 1.0f);
        const bool scanned = p.origin < kPlainOrigin;
        const Instance inst{m.model, color, {p.origin, p.blacked, p.emission, p.fillAmount}};
        // Done before the alpha test, so a scanned mesh keeps its x-ray instance even when its
        // plain colour has faded to nothing.
        if (scanned) xray_[k].push_back(inst);
        if (color.a >= 0.999f) {
            (m.silhouette ? figures_ : opaque_)[k].push_back(inst);
            if (p.emission > kGlowEmission && ClosedMesh(m.mesh)) glow_[k].push_back(inst);
        } else if (color.a > 0.001f) {
            const glm::vec3 centre(m.model[3]);
            // Distance along the view direction, measured at the mesh's centre; large meshes that
            // cross each other are still ordered as wholes.
            transparent_.push_back({glm::dot(centre - eye, forward), {m.mesh, inst}});
        }
        if (m.blobShadow) {
            // The disc follows the footprint and fades as the object rises.
            const float radius =
                0.55f * std::max(glm::length(glm::vec3(m.model[0])), glm::length(glm::vec3(m.model[2])));
            // Height of the underside, taking the mesh as one unit tall before scaling. With a
            // vertical scale of 2 and its centre at y = 4 the underside is at 3, so the strength
            // is 0.38 * 0.5 = 0.19; from 4.5 upwards it stays at 0.095.
            const float height = std::max(0.0f, m.model[3].y - glm::length(glm::vec3(m.model[1])) * 0.5f);
            const float strength = 0.38f * std::clamp(1.0f - height / 6.0f, 0.25f, 1.0f);
            shadows_.emplace_back(m.model[3].x, m.model[3].z, radius, strength);
        }
    }
    // Farthest first, since each blended mesh must be laid over what is behind it.
    std::sort(transparent_.begin(), transparent_.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });

    // One buffer for every pass: opaque groups by kind, then x-ray groups, then transparent runs.
    packed_.clear();
    opaqueBatches_.clear();
    figureBatches_.clear();
    xrayBatches_.clear();
    glowBatches_.clear();
    transparentBatches_.clear();
    // A batch's first index is the packed size before its instances are added: three meshes of one
    // kind and two of the next, packed first, give the ranges (0, 3) and (3, 2).
    const auto group = [&](std::array<std::vector<Instance>, kKinds>& groups, std::vector<Batch>& batches) {
        for (std::size_t k = 0; k < kKinds; ++k) {
            if (groups[k].empty()) continue;
            batches.push_back({static_cast<eng::MeshKind>(k), static_cast<int>(packed_.size()),
                               static_cast<int>(groups[k].size())});
            packed_.insert(packed_.end(), groups[k].begin(), groups[k].end());
        }
    };
    group(opaque_, opaqueBatches_);
    group(figures_, figureBatches_);
    group(xray_, xrayBatches_);
    group(glow_, glowBatches_);
    // Only neighbours of the same kind merge, because the depth order must hold: kinds A, A, B, A
    // become three batches of 2, 1 and 1.
    for (const auto& [depth, entry] : transparent_) {
        if (transparentBatches_.empty() || transparentBatches_.back().kind != entry.first) {
            transparentBatches_.push_back({entry.first, static_cast<int>(packed_.size()), 0});
        }
        ++transparentBatches_.back().count;
        packed_.push_back(entry.second);
    }
    glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed_.size() * sizeof(Instance)), packed_.data(),
                 GL_STREAM_DRAW);
}

// Expects the mesh program in use and this frame's instances uploaded by CollectMeshes. It leaves
// face culling as the last batch set it, so callers must reset that state.
void Renderer::DrawBatches(const std::vector<Batch>& batches, Pass pass) {
    ShaderProgram& s = shaders_.mesh;
    s.Set("uXray", pass == Pass::Xray ? 1 : 0);
    s.Set("uHalo", pass == Pass::Halo ? kHaloWidth : 0.0f);
    s.Set("uSilhouette", pass == Pass::Silhouette ? 1 : 0);
    // A halo is the grown mesh's far side, which shows only around the mesh itself.
    glCullFace(pass == Pass::Halo ? GL_FRONT : GL_BACK);
    for (const Batch& b : batches) {
        const bool closed = ClosedMesh(b.kind);
        if (closed)
            glEnable(GL_CULL_FACE);
        else
            glDisable(GL_CULL_FACE);
        s.Set("uRingFill", b.kind == eng::MeshKind::Torus ? 1 : 0);
        glBindVertexArray(meshes_.vao(b.kind));
        glBindBuffer(GL_ARRAY_BUFFER, instanceVbo_);
        // glDrawArraysInstanced takes no first instance, so the attribute pointers are moved to
        // the batch's start instead. They must be set again for every batch, even of the same
        // kind.
        const std::size_t base = static_cast<std::size_t>(b.first) * sizeof(Instance);
        for (GLuint i = 0; i < 6; ++i) {
            // A matrix attribute fills one location per column: 2 to 5 take the model matrix, 6
            // the colour and 7 the four material values, which must directly follow the colour in
            // Instance.
            const std::size_t offset =
                i < 4 ? i * sizeof(glm::vec4) : offsetof(Instance, color) + (i - 4) * sizeof(glm::vec4);
            glEnableVertexAttribArray(2 + i);
            glVertexAttribPointer(2 + i, 4, GL_FLOAT, GL_FALSE, sizeof(Instance),
                                  reinterpret_cast<const void*>(base + offset));
            glVertexAttribDivisor(2 + i, 1);
        }
        glDrawArraysInstanced(GL_TRIANGLES, 0, meshes_.vertexCount(b.kind), b.count);
        ++drawCalls_;
    }
}

void Renderer::DrawShadows(const glm::mat4& viewProj) {
    // When the remaining shaders cannot be built, the shadows are left out and the frame goes on;
    // lines and particles do the same.
    if (shadows_.empty() || !shaders_.BuildRest()) return;
    ShaderProgram& s = shaders_.shadow;
    s.Use();
    s.Set("uViewProj", viewProj);
    s.Set("uGroundY", 0.02f);
    glBindVertexArray(shadowVao_);
    glBindBuffer(GL_ARRAY_BUFFER, shadowVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(shadows_.size() * sizeof(glm::vec4)),
                 shadows_.data(), GL_STREAM_DRAW);
    // The negative offset pulls the discs towards the viewer in depth, so they do not flicker
    // against ground at almost the same height.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -2.0f);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(shadows_.size()));
    glDisable(GL_POLYGON_OFFSET_FILL);
    ++drawCalls_;
}

void Renderer::DrawLines(const eng::RenderFrame& frame, const glm::mat4& viewProj) {
    if (frame.lines.empty() || !shaders_.BuildRest()) return;
    scratch_.clear();
    for (const eng::LineDraw& l : frame.lines) {
        scratch_.insert(scratch_.end(), {l.from.x, l.from.y, l.from.z, l.to.x, l.to.y, l.to.z, l.color.r,
                                         l.color.g, l.color.b, l.color.a, l.width});
    }
    ShaderProgram& s = shaders_.line;
    s.Use();
    s.Set("uViewProj", viewProj);
    s.Set("uCameraPos", frame.camera.position);
    glBindVertexArray(lineVao_);
    glBindBuffer(GL_ARRAY_BUFFER, lineVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.lines.size()));
    ++drawCalls_;
}

void Renderer::DrawParticles(const eng::RenderFrame& frame, const glm::mat4& viewProj) {
    if (frame.particles.empty() || !shaders_.BuildRest()) return;
    scratch_.clear();
    for (const eng::ParticleDraw& p : frame.particles) {
        scratch_.insert(scratch_.end(), {p.position.x, p.position.y, p.position.z, p.size, p.color.r,
                                         p.color.g, p.color.b, p.color.a});
    }
    ShaderProgram& s = shaders_.particle;
    s.Use();
    s.Set("uViewProj", viewProj);
    // The camera's own axes in world space, from which the quads can be turned to face the viewer.
    s.Set("uCameraRight", frame.camera.rotation * glm::vec3(1, 0, 0));
    s.Set("uCameraUp", frame.camera.rotation * glm::vec3(0, 1, 0));
    glBindVertexArray(particleVao_);
    glBindBuffer(GL_ARRAY_BUFFER, particleVbo_);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(scratch_.size() * sizeof(float)), scratch_.data(),
                 GL_STREAM_DRAW);
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(frame.particles.size()));
    ++drawCalls_;
}

void Renderer::Draw(const eng::RenderFrame& frame, glm::ivec2 viewport, float seconds) {
    drawCalls_ = 0;
    glViewport(0, 0, viewport.x, viewport.y);
    glDisable(GL_SCISSOR_TEST);
    // glClear obeys the scissor test and the write masks, so all of them are reset before it.
    glDepthMask(GL_TRUE);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glClearColor(frame.clearColor.r, frame.clearColor.g, frame.clearColor.b, 1.0f);
    glClearDepthf(1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A window without area is still cleared, but the aspect ratio below would divide by zero.
    if (viewport.x <= 0 || viewport.y <= 0) return;

    const float aspect = static_cast<float>(viewport.x) / static_cast<float>(viewport.y);
    const glm::mat4 viewProj = ProjectionMatrix(frame.camera, aspect) * ViewMatrix(frame.camera);
    const glm::vec3 eye = frame.camera.position;
    const glm::vec3 forward = frame.camera.rotation * glm::vec3(0, 0, 1);
    glm::vec3 light = frame.lightDirection;
    // Normalising a zero vector would give NaN, so a missing direction becomes light from straight
    // above.
    light = glm::length(light) > 1e-6f ? glm::normalize(light) : glm::vec3(0, -1, 0);

    CollectMeshes(frame, eye, forward);

    // Front faces wind clockwise on screen with outward-facing cross products in a left-handed world.
    glFrontFace(GL_CW);
    glCullFace(GL_BACK);
    glEnable(GL_DEPTH_TEST);
    // Or-equal matters: the glow pass draws meshes again at the depth they have already written,
    // and a strict test would reject them.
    glDepthFunc(GL_LEQUAL);
    Blend(false);

    ShaderProgram& mesh = shaders_.mesh;
    mesh.Use();
    mesh.Set("uViewProj", viewProj);
    mesh.Set("uLightDir", light);
    mesh.Set("uCameraPos", eye);
    mesh.Set("uTime", seconds);
    DrawBatches(opaqueBatches_, Pass::Plain);
    if (!figureBatches_.empty()) {
        // A figure behind the scene shows as a silhouette: drawn first only where it is farther than what
        // is there, then drawn plainly over its visible parts.
        glDepthFunc(GL_GREATER);
        // Were the silhouette to write its farther depth, the plain pass after it would pass the
        // test there and show the figure through the wall.
        glDepthMask(GL_FALSE);
        Blend(true);
        DrawBatches(figureBatches_, Pass::Silhouette);
        Blend(false);
        glDepthMask(GL_TRUE);
        glDepthFunc(GL_LEQUAL);
        DrawBatches(figureBatches_, Pass::Plain);
    }

    // Everything after the opaque scene blends and leaves depth alone.
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    Blend(true);
    DrawShadows(viewProj);
    DrawLines(frame, viewProj);

    // Shadows and lines may have switched programs. The uniforms set earlier belong to the mesh
    // program and are still in place.
    mesh.Use();
    DrawBatches(transparentBatches_, Pass::Plain);
    DrawBatches(xrayBatches_, Pass::Xray);
    // Glowing things (contraband inside a scanned car) are drawn again over the scan, where their own depth
    // lets them through, and ringed with a halo.
    Blend(false);
    DrawBatches(glowBatches_, Pass::Plain);
    Blend(true);
    DrawBatches(glowBatches_, Pass::Halo);
    // The halo pass leaves front faces culled, which could swallow the particle and UI quads that
    // follow.
    glCullFace(GL_BACK);
    glDisable(GL_CULL_FACE);

    DrawParticles(frame, viewProj);

    // World-space UI is depth-tested against the scene; screen UI lies on top in order.
    worldUi_.clear();
    screenUi_.clear();
    for (const eng::UiDraw& d : frame.worldUi) worldUi_.push_back(&d);
    // An item in the screen list that is marked as world-space is still drawn with the
    // depth-tested ones. The lists point into the frame, so it must outlive this call.
    for (const eng::UiDraw& d : frame.ui) (d.worldSpace ? worldUi_ : screenUi_).push_back(&d);
    drawCalls_ += ui_->Draw(worldUi_, true, viewProj);
    glDisable(GL_DEPTH_TEST);
    // At least 1 each way, because the projection divides by the size. Passing the height as the
    // bottom edge puts the origin at the top left, with y growing downwards.
    const glm::vec2 ui = glm::max(frame.uiSize, glm::vec2(1));
    drawCalls_ += ui_->Draw(screenUi_, false, glm::ortho(0.0f, ui.x, ui.y, 0.0f, -1.0f, 1.0f));

    glDepthMask(GL_TRUE);
    Blend(false);
    glBindVertexArray(0);
}

}  // namespace app
