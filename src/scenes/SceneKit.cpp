#include "scenes/SceneKit.h"

namespace scenes {

std::shared_ptr<eng::Material> Paint(const Vec4& color) {
    auto m = eng::Material::Standard();
    m->color = color;
    return m;
}

eng::Object& Prim(eng::World& w, eng::Object* parent, const std::string& name, eng::MeshKind mesh,
                  const Vec3& localPosition, const Vec3& localScale, std::shared_ptr<eng::Material> material,
                  const Vec3& localEuler) {
    eng::Object& o = Group(w, parent, name, localPosition, localEuler);
    o.transform().SetLocalScale(localScale);
    auto& r = o.AddComponent<eng::MeshRenderer>();
    r.mesh = mesh;
    r.SetSharedMaterial(std::move(material));
    return o;
}

eng::Object& Prim(eng::World& w, eng::Object* parent, const std::string& name, eng::MeshKind mesh,
                  const Vec3& localPosition, const Vec3& localScale, const Vec4& color, const Vec3& localEuler) {
    return Prim(w, parent, name, mesh, localPosition, localScale, Paint(color), localEuler);
}

eng::Object& Group(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& localPosition,
                   const Vec3& localEuler) {
    eng::Object& o = w.CreateObject(name, parent);
    o.transform().SetLocalPosition(localPosition);
    o.transform().SetLocalEulerAngles(localEuler);
    return o;
}

eng::Object& Template(eng::World& w, const std::string& name) { return w.CreateObject(name, &w.templates()); }

}  // namespace scenes
