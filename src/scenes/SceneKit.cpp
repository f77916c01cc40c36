/*
 * Turns plain numbers and names into scene objects, each builder adding one layer to what a
 * simpler one made. Prim places its object through Group and then gives it a scale, mesh and
 * material; cards, captions and fills combine a new object with a rectangle and a picture or
 * words. Most builders return a reference to what they made, so the caller can go on dressing it
 * or hand it to a game component. The two pad volumes share one calculation, which finds the pad's
 * own axis pointing south and stretches the trigger that way by kViewLean.
 */
#include "scenes/SceneKit.h"

#include <algorithm>
#include <cmath>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"
#include "game/camera/CameraLooker.h"
#include "game/core/HudSeeThrough.h"

namespace scenes {

// Each call makes a new material, so two objects share one only when the caller keeps the pointer
// and passes it to both.
std::shared_ptr<eng::Material> Paint(const Vec4& color) {
    auto m = eng::Material::Standard();
    m->SetColor(color);
    return m;
}

eng::Object& Prim(eng::World& w, eng::Object* parent, const std::string& name, eng::MeshKind mesh,
                  const Vec3& localPosition, const Vec3& localScale, std::shared_ptr<eng::Material> material,
                  const Vec3& localEuler) {
    // Only this object's transform gets the scale, after Group has placed it. Children made under
    // it are measured in its scaled space, so a child of size 1 is as big as the mesh.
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
    // The box is raised by half its height, so `at` stays the foot: a block 2 high has its centre
    // at 1 and its underside at 0.
    box.center = {0, size.y * 0.5f, 0};
    box.size = size;
    return block;
}

void GroundCaption(eng::World& w, eng::Object& ring, const std::string& words, float ringRadius) {
    constexpr float kHeight = 0.6f, kPerLetter = 0.26f;
    // Four letters need 0.26 * 4 + 0.35 = 1.39, so the minimum of 1.6 applies; ten letters give
    // 2.95. The length is counted in bytes, so a letter outside ASCII widens the plate more than a
    // plain one in UTF-8.
    const eng::Vec2 size(std::max(1.6f, kPerLetter * static_cast<float>(words.size()) + 0.35f), kHeight);
    auto& plate = w.CreateObject("Caption", &ring);
    // Canvas +y points north.
    UiBox(plate, {0.5f, 0.5f}, {0, -(ringRadius + kHeight * 0.5f + 0.05f)}, size);
    UiPicture(plate, "rounded", {0.06f, 0.08f, 0.14f, 0.9f});
    auto& label = w.CreateObject("Words", &plate);
    UiFill(label);
    UiText(label, words, kHeight * 0.66f, palette::kWhite);
}

namespace {

// World south (toward the gameplay camera) in the pad's own axes, which stand in quarter turns.
int TowardCamera(const eng::Object& pad, float& sign) {
    // The inverse rotation brings world south into the pad's axes, and the larger of x and z wins.
    // An unturned pad gives axis 2 and sign -1; a quarter turn gives axis 0. At angles between,
    // the result snaps to the nearer axis and the stretch no longer points due south.
    const Vec3 south = glm::inverse(pad.transform().rotation()) * Vec3(0, 0, -1);
    const int axis = std::abs(south.x) > std::abs(south.z) ? 0 : 2;
    sign = south[axis] < 0 ? -1.0f : 1.0f;
    return axis;
}

}  // namespace

void StandingVolume(eng::Object& pad, float ringRadius) {
    // A capsule lying at the player's middle: the player's capsule touches it where the footprint overlaps
    // the ring, and its far end reaches the spots south of the ring where the body covers it on screen.
    float sign = 1;
    const int axis = TowardCamera(pad, sign);
    auto& volume = pad.AddComponent<eng::CapsuleCollider>();
    volume.direction = axis;
    volume.radius = ringRadius;
    // The added length and the shift by half of it belong together: they keep the north end on the
    // ring and move only the south end. With a ring radius of 1 the height is 2.755 and the centre
    // lies 0.3775 south, so the capsule reaches 1 north and 1.755 south.
    volume.height = 2 * ringRadius + kViewLean;
    volume.center = {0, kPlayerMiddle, 0};
    volume.center[axis] = sign * kViewLean * 0.5f;
    volume.SetIsTrigger(true);
}

eng::BoxCollider& PlateVolume(eng::Object& pad, float halfSize, float height) {
    float sign = 1;
    const int axis = TowardCamera(pad, sign);
    auto& volume = pad.AddComponent<eng::BoxCollider>();
    volume.center = {0, height * 0.5f, 0};
    volume.center[axis] = sign * kViewLean * 0.5f;
    volume.size = {2 * halfSize, height, 2 * halfSize};
    // The base size must be set first, since this adds to it. A half size of 1 gives 2 across one
    // way and 2.755 the other, from 1 north to 1.755 south of the centre.
    volume.size[axis] += kViewLean;
    volume.SetIsTrigger(true);
    return volume;
}

eng::Object& FacingCard(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& at,
                        const eng::Vec2& size, const Vec4& plateColor, const Vec3& toward) {
    auto& card = Group(w, parent, name, at);
    // The zero vector, the default, stands for no fixed direction; it could not be turned into a
    // rotation anyway.
    if (toward == Vec3(0))
        card.AddComponent<game::CameraLooker>();
    else
        card.transform().SetRotation(eng::math::LookRotation(toward));
    // Face is made first so that it is child 0, where callers look for the canvas.
    auto& face = Group(w, &card, "Face", {0, 0, 0}, {0, 180, 0});  // the looker aims +z at the camera
    auto& canvas = face.AddComponent<eng::Canvas>();
    canvas.renderMode = eng::Canvas::RenderMode::WorldSpace;
    canvas.worldSize = size;  // UI units are metres here
    auto& plate = w.CreateObject("Plate", &face);
    UiFill(plate);
    UiPicture(plate, "rounded", plateColor);
    return card;
}

eng::Object& Template(eng::World& w, const std::string& name) {
    return w.CreateObject(name, &w.templates());
}

eng::UiRect& UiBox(eng::Object& o, const eng::Vec2& anchor, const eng::Vec2& position, const eng::Vec2& size,
                   const eng::Vec2& pivot) {
    auto& r = o.AddComponent<eng::UiRect>();
    // With both anchors at one point the parent's size adds nothing, so sizeDelta is the
    // rectangle's full size.
    r.anchorMin = r.anchorMax = anchor;
    r.pivot = pivot;
    r.anchoredPosition = position;
    r.sizeDelta = size;
    return r;
}

eng::UiRect& UiFill(eng::Object& o) {
    auto& r = o.AddComponent<eng::UiRect>();
    r.Stretch();
    return r;
}

eng::Image& UiPicture(eng::Object& o, const std::string& sprite, const Vec4& color) {
    auto& image = o.AddComponent<eng::Image>();
    image.sprite = sprite;
    image.color = color;
    return image;
}

eng::Image& UiImage(eng::World& w, eng::Object& parent, const std::string& name, const std::string& sprite,
                    const Vec4& color) {
    return UiPicture(w.CreateObject(name, &parent), sprite, color);
}

void SeeThroughHud(eng::Object& o) {
    o.AddComponent<eng::CanvasGroup>();
    o.AddComponent<game::HudSeeThrough>();
}

eng::Text& UiText(eng::Object& o, const std::string& text, float fontSize, const Vec4& color) {
    auto& words = o.AddComponent<eng::Text>();
    words.text = text;
    words.fontSize = fontSize;
    words.color = color;
    return words;
}

eng::Text& UiLabel(eng::World& w, eng::Object& parent, const std::string& name, const eng::Vec2& anchor,
                   const eng::Vec2& position, const eng::Vec2& size, float fontSize, const std::string& text,
                   const Vec4& color) {
    auto& o = w.CreateObject(name, &parent);
    UiBox(o, anchor, position, size);
    return UiText(o, text, fontSize, color);
}

eng::Image& RadialFill(eng::World& w, eng::Object& parent, const Vec4& color, bool withRect) {
    auto& o = w.CreateObject("Fill", &parent);
    // The rectangle is optional because a picture without one covers its parent as well.
    if (withRect) UiFill(o);
    auto& fill = UiPicture(o, "ring", color);
    fill.fillMethod = eng::FillMethod::Radial360;
    fill.fillAmount = 0;
    return fill;
}

}  // namespace scenes
