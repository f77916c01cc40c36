#pragma once
// Draws a built-in mesh with an indexed list of materials while it is enabled and on an active object.
//
// Materials are shared (between renderers, and with the template a renderer was cloned from) until the first
// call to material() or materials(): that call gives this renderer instances of its own, and every later call
// returns the same instances, so tweens and kills aimed at a material keep finding it.
//
// What the materials ask of the shader is worked out when a material or the list changes and kept until the
// next change (each material tells the renderers that draw with it).
#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/render/Material.h"
#include "engine/render/RenderFrame.h"
#include "engine/render/RenderSystem.h"

namespace eng {

class MeshRenderer final : public Behaviour<MeshRenderer> {
public:
    MeshRenderer() = default;
    // A copy shares the source's current materials and owns none of them yet.
    MeshRenderer(const MeshRenderer& other);
    ~MeshRenderer() override;

    MeshKind mesh = MeshKind::Cube;
    bool blobShadow = false;  // a soft dark disc on the ground under it
    // A detail of a scanned model: while it has no scan of its own it is x-rayed with the nearest ancestor
    // renderer that has one, so the whole shell turns see-through together.
    bool scanWithParent = false;
    // Shown as a flat silhouette where something stands between it and the camera (the player's figure).
    bool silhouette = false;

    // Authoring: replaces the list; the renderer owns none of the new materials.
    void SetSharedMaterial(std::shared_ptr<Material> material);
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    void AddSharedMaterial(std::shared_ptr<Material> material);

    int materialCount() const { return static_cast<int>(materials_.size()); }
    // Reads without making instances; nullptr past the end.
    Material* sharedMaterial(int index = 0) const;
    const std::vector<std::shared_ptr<Material>>& sharedMaterials() const { return materials_; }
    // This renderer's own instances (made on first use); nullptr past the end.
    Material* material(int index = 0);
    const std::vector<std::shared_ptr<Material>>& materials();
    bool ownsMaterials() const { return ownsMaterials_; }
    // The materials' colour and floats as the shader takes them (see CollectMaterialParams), as of now.
    const MaterialParams& materialParams() const {
        if (paramsStale_) RefreshParams();
        return params_;
    }

    void OnEnable() override;
    void OnDisable() override;
    std::string_view TypeName() const override { return "MeshRenderer"; }

private:
    friend class RenderSystem;
    friend class Material;
    void MakeInstances();
    void RefreshParams() const;
    // Every material of the list learns that this renderer draws with it, or forgets it.
    void Watch();
    void Unwatch();

    // Beside the drawing flags above: collecting a frame reads them together.
    mutable MaterialParams params_;
    mutable bool paramsStale_ = true;
    bool ownsMaterials_ = false;
    std::vector<std::shared_ptr<Material>> materials_;
    std::vector<int> userPlaces_;  // this renderer's place among the users of each of its materials
    RegistrySlot slot_;
};

}  // namespace eng
