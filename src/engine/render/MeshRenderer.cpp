/*
 * Keeps a renderer's material list and its entries in those materials' user lists in step. Each
 * edit of the list runs Unwatch, changes it, then runs Watch, because Unwatch needs the old
 * materials still at their old indices. Watching goes on while the renderer is disabled; enabling
 * only enters it in the render system's list.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/World.h"
#include "engine/render/RenderCollect.h"

namespace eng {

MeshRenderer::MeshRenderer(const MeshRenderer& other)
    : Behaviour<MeshRenderer>(other),
      mesh(other.mesh),
      blobShadow(other.blobShadow),
      scanWithParent(other.scanWithParent),
      silhouette(other.silhouette),
      materials_(other.materials_) {
    Watch();
}

// Shared materials can outlive this renderer and would keep a dangling pointer to it.
MeshRenderer::~MeshRenderer() {
    Unwatch();
}

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    Unwatch();
    materials_.clear();
    if (material) materials_.push_back(std::move(material));
    ownsMaterials_ = false;
    Watch();
}

void MeshRenderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    Unwatch();
    // Watch and Unwatch dereference every entry, so nulls must not get in.
    std::erase(materials, nullptr);
    materials_ = std::move(materials);
    ownsMaterials_ = false;
    Watch();
}

void MeshRenderer::AddSharedMaterial(std::shared_ptr<Material> material) {
    if (!material) return;
    Unwatch();
    // A renderer that already has instances of its own gets one of this material too.
    materials_.push_back(ownsMaterials_ ? material->Clone() : std::move(material));
    Watch();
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
    // Set even for an empty list, so materials added later are cloned too.
    ownsMaterials_ = true;
    Unwatch();
    for (auto& m : materials_) m = m->Clone();
    Watch();
}

void MeshRenderer::RefreshParams() const {
    params_ = CollectMaterialParams(*this);
    paramsStale_ = false;
}

void MeshRenderer::Watch() {
    userPlaces_.resize(materials_.size());
    for (std::size_t i = 0; i < materials_.size(); ++i)
        userPlaces_[i] = materials_[i]->AddUser(*this, static_cast<int>(i));
    // A changed list alters the parameters even if no material did.
    paramsStale_ = true;
}

void MeshRenderer::Unwatch() {
    // Each place is read only when its turn comes: with one material listed twice, the first
    // removal may move the second entry and rewrite its place.
    for (std::size_t i = 0; i < userPlaces_.size(); ++i) materials_[i]->RemoveUser(userPlaces_[i]);
    userPlaces_.clear();
}

void MeshRenderer::OnEnable() {
    world().GetSystem<RenderSystem>().Add(*this);
}
void MeshRenderer::OnDisable() {
    world().GetSystem<RenderSystem>().Remove(*this);
}

}  // namespace eng
