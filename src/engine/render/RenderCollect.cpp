#include "engine/render/RenderCollect.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
constexpr float kPlainOrigin = 5000.0f;

bool Drawn(const Component& c) {
    return c.isActiveAndEnabled();
}

Camera* MainCameraOf(World& world) {
    if (World::CurrentOrNull() == &world) return Camera::main();
    Camera* found = nullptr;
    world.ForEachActive([&](Object& o) {
        if (auto* c = o.GetComponent<Camera>(); c && c->enabled()) found = c;
        return found == nullptr;
    });
    return found;
}
// The scan origin of the nearest ancestor renderer that is being scanned, or the plain origin.
float InheritedOrigin(const MeshRenderer& renderer) {
    for (const Object* o = renderer.gameObject().parentObject(); o; o = o->parentObject()) {
        const MeshRenderer* parent = o->GetComponent<MeshRenderer>();
        if (!parent) continue;
        const float origin = CollectMaterialParams(*parent).origin;
        if (origin < kPlainOrigin || !parent->scanWithParent) return origin;
    }
    return kPlainOrigin;
}
}  // namespace

MaterialParams CollectMaterialParams(const MeshRenderer& renderer) {
    MaterialParams params;
    const auto& materials = renderer.sharedMaterials();
    if (materials.empty()) return params;
    params.color = materials.front()->color;
    using K = Material::Known;
    bool haveTransparency = false, haveBlacked = false, haveEmission = false, haveFill = false,
         haveOrigin = false;
    for (const auto& m : materials) {
        if (!haveOrigin && m->Has(K::Origin) && m->Get(K::Origin, kPlainOrigin) < kPlainOrigin) {
            params.origin = m->Get(K::Origin, kPlainOrigin);
            haveOrigin = true;
        }
        if (!haveTransparency && m->Has(K::Transparency)) {
            params.transparency = m->Get(K::Transparency, 0.0f);
            haveTransparency = true;
        }
        if (!haveBlacked && m->Has(K::Blacked)) {
            params.blacked = m->Get(K::Blacked, 0.0f);
            haveBlacked = true;
        }
        if (!haveEmission && m->Has(K::Emission)) {
            params.emission = m->Get(K::Emission, 0.0f);
            haveEmission = true;
        }
        if (!haveFill && m->Has(K::FillAmount)) {
            params.fillAmount = m->Get(K::FillAmount, 1.0f);
            haveFill = true;
        }
    }
    return params;
}

void CollectRenderFrame(World& world, RenderFrame& out) {
    out.uiSize = world.screenSize;
    if (Camera* camera = MainCameraOf(world)) {
        const Transform& t = camera->transform();
        out.camera.position = t.position();
        out.camera.rotation = t.rotation();
        out.camera.fieldOfView = camera->fieldOfView;
        out.camera.nearClip = camera->nearClip;
        out.camera.farClip = camera->farClip;
    }

    out.meshes.clear();
    out.lines.clear();
    out.particles.clear();
    auto* system = world.FindSystem<RenderSystem>();
    if (!system) return;

    out.meshes.reserve(system->meshRenderers().size());
    for (const MeshRenderer* r : system->meshRenderers()) {
        if (!Drawn(*r)) continue;
        MeshDraw& d = out.meshes.emplace_back();
        d.mesh = r->mesh;
        d.model = r->transform().localToWorld();
        d.material = CollectMaterialParams(*r);
        if (r->scanWithParent && d.material.origin >= kPlainOrigin) d.material.origin = InheritedOrigin(*r);
        d.blobShadow = r->blobShadow;
        d.silhouette = r->silhouette;
    }
    for (const LineRenderer* l : system->lineRenderers()) {
        if (!Drawn(*l)) continue;
        out.lines.push_back({l->GetPosition(0), l->GetPosition(1), l->color, l->width});
    }
    for (const ParticleSystem* ps : system->particleSystems()) {
        if (!Drawn(*ps)) continue;
        for (const auto& p : ps->particles())
            out.particles.push_back({p.position, ps->SizeOf(p), ps->ColorOf(p)});
    }
}

}  // namespace eng
