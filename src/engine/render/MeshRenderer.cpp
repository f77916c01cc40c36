#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"

namespace eng {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer>(other),
      mesh(other.mesh),
      blobShadow(other.blobShadow),
      scanWithParent(other.scanWithParent),
      silhouette(other.silhouette),
      materials_(other.materials_) {}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    materials_.clear();
    if (material) materials_.push_back(std::move(material));
    ownsMaterials_ = false;
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    std::erase(materials, nullptr);
    materials_ = std::move(materials);
    ownsMaterials_ = false;
}

void MeshRenderer::AddSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) return;
    // A renderer that already has instances of its own gets one of this material too.
    materials_.push_back(ownsMaterials_ ? material->Clone() : std::move(material));
}

Material* MeshRenderer::sharedMaterial(int index) const {
    if (index < 0 || index >= materialCount()) return nullptr;
    return materials_[static_cast<std::size_t>(index)].get();
}

Material* MeshRenderer::material(int index) {
    MakeInstances();
    return sharedMaterial(index);
}

const std::vector<std::shared_ptr<Material>>& MeshRenderer::materials() {
    MakeInstances();
    return materials_;
}

void MeshRenderer::MakeInstances() {
    if (ownsMaterials_) return;
    ownsMaterials_ = true;
    for (auto& m : materials_) m = m->Clone();
}

void MeshRenderer::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
}
void MeshRenderer::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace eng
