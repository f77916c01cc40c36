#include "engine/render/RenderCollect.h"

#include "engine/camera/Camera.h"
#include "engine/core/World.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderSystem.h"

namespace eng {

namespace {
// Equals the default of MaterialParams::origin. The comparisons below read this value or more as
// "no plane", so the two must change together.
constexpr float kPlainOrigin = 5000.0f;

bool Drawn(const Component& c) {
    return c.isActiveAndEnabled();
}

// The renderers lie anywhere on the heap, each with its object elsewhere: the collection asks for a
// renderer some places ahead, and for its transform's world matrix when that renderer has arrived, so
// that the misses overlap instead of coming one by one.
constexpr std::size_t kRendererAhead = 16;
constexpr std::size_t kObjectAhead = 8;

void PrefetchRenderer(const MeshRenderer* r) {
    const char* at = reinterpret_cast<const char*>(r);
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
}

void PrefetchTransform(const Transform& t) {
    // From the stale flags just before the local pose to the end of the world matrix just after it: about
    // 110 bytes, over two or three cache lines.
    const char* at = reinterpret_cast<const char*>(&t.localPosition()) - 4;
    __builtin_prefetch(at);
    __builtin_prefetch(at + 64);
    __builtin_prefetch(at + 108);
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
        const float origin = parent->materialParams().origin;
        if (origin < kPlainOrigin || !parent->scanWithParent) return origin;
    }
    return kPlainOrigin;
}
}  // namespace

MaterialParams CollectMaterialParams(const MeshRenderer& renderer) {
    MaterialParams params;
    const auto& materials = renderer.sharedMaterials();
    if (materials.empty()) return params;
    params.color = materials.front()->color();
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

    const std::vector<MeshRenderer*>& renderers = system->meshRenderers();
    const std::size_t count = renderers.size();
    // A listed renderer is on an active object; it is enabled unless it was switched off while a scene was
    // built, which its own flag tells. Only its object's destruction needs a look at the object.
    const bool mayListDestroyed = system->mayListDestroyed();
    out.meshes.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        if (i + kRendererAhead < count) PrefetchRenderer(renderers[i + kRendererAhead]);
        if (i + kObjectAhead < count) PrefetchTransform(renderers[i + kObjectAhead]->transform());
        const MeshRenderer* r = renderers[i];
        if (!r->enabled() || (mayListDestroyed && r->destroyed())) continue;
        MaterialParams material = r->materialParams();
        if (r->scanWithParent && material.origin >= kPlainOrigin) material.origin = InheritedOrigin(*r);
        out.meshes.push_back(
            {r->mesh, r->transform().localToWorld(), material, r->blobShadow, r->silhouette});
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
