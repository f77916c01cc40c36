#include "scenes/SceneKit.h"

#include <algorithm>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CameraLooker.h"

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
                  const Vec3& localPosition, const Vec3& localScale, const Vec4& color,
                  const Vec3& localEuler) {
    return Prim(w, parent, name, mesh, localPosition, localScale, Paint(color), localEuler);
}

eng::Object& Group(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& localPosition,
                   const Vec3& localEuler) {
    eng::Object& o = w.CreateObject(name, parent);
    o.transform().SetLocalPosition(localPosition);
    o.transform().SetLocalEulerAngles(localEuler);
    return o;
}

eng::Object& SolidBlock(eng::World& w, eng::Object& parent, const Vec3& at, const Vec3& size) {
    auto& block = Group(w, &parent, "Solid", at);
    auto& box = block.AddComponent<eng::BoxCollider>();
    box.center = {0, size.y * 0.5f, 0};
    box.size = size;
    return block;
}

void GroundCaption(eng::World& w, eng::Object& ring, const std::string& words, float ringRadius) {
    constexpr float kHeight = 0.6f, kPerLetter = 0.26f;
    const eng::Vec2 size(std::max(1.6f, kPerLetter * static_cast<float>(words.size()) + 0.35f), kHeight);
    auto& plate = w.CreateObject("Caption", &ring);
    auto& rect = plate.AddComponent<eng::UiRect>();
    rect.sizeDelta = size;
    rect.anchoredPosition = {0, -(ringRadius + kHeight * 0.5f + 0.05f)};  // canvas +y points north
    auto& back = plate.AddComponent<eng::Image>();
    back.sprite = "rounded";
    back.color = {0.06f, 0.08f, 0.14f, 0.9f};
    auto& label = w.CreateObject("Words", &plate);
    label.AddComponent<eng::UiRect>().Stretch();
    auto& text = label.AddComponent<eng::Text>();
    text.text = words;
    text.fontSize = kHeight * 0.66f;
    text.color = palette::kWhite;
}

void StandingVolume(eng::Object& pad, float ringRadius) {
    auto& volume = pad.AddComponent<eng::SphereCollider>();
    volume.center = {0, 0.9f, 0};  // the middle of the player's height
    volume.radius = std::max(ringRadius - kPlayerRadius, 0.2f);
    volume.SetIsTrigger(true);
}

eng::Object& FacingCard(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& at,
                        const eng::Vec2& size, const Vec4& plateColor, const Vec3& toward) {
    auto& card = Group(w, parent, name, at);
    if (toward == Vec3(0))
        card.AddComponent<game::CameraLooker>();
    else
        card.transform().SetRotation(eng::math::LookRotation(toward));
    auto& face = Group(w, &card, "Face", {0, 0, 0}, {0, 180, 0});  // the looker aims +z at the camera
    auto& canvas = face.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = size;  // UI units are metres here
    auto& plate = w.CreateObject("Plate", &face);
    plate.AddComponent<eng::UiRect>().Stretch();
    auto& plateImage = plate.AddComponent<eng::Image>();
    plateImage.sprite = "rounded";
    plateImage.color = plateColor;
    return card;
}

eng::Object& Template(eng::World& w, const std::string& name) {
    return w.CreateObject(name, &w.templates());
}

}  // namespace scenes
