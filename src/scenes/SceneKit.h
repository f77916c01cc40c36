#pragma once
// Small builders for authored content: coloured primitives, groups, templates and the UI widgets every
// builder uses.
#include <memory>
#include <string>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRect.h"

namespace eng {
class BoxCollider;
}

namespace scenes {

using eng::Vec3;
using eng::Vec4;

// Colours of the checkpoint's palette.
namespace palette {
inline constexpr Vec4 kGrass{0.45f, 0.78f, 0.36f, 1};
inline constexpr Vec4 kAsphalt{0.33f, 0.35f, 0.40f, 1};
inline constexpr Vec4 kConcrete{0.82f, 0.80f, 0.76f, 1};
inline constexpr Vec4 kMarking{0.98f, 0.93f, 0.35f, 1};
inline constexpr Vec4 kWhite{0.97f, 0.97f, 0.95f, 1};
inline constexpr Vec4 kPolice{0.20f, 0.42f, 0.90f, 1};
inline constexpr Vec4 kRed{0.92f, 0.25f, 0.22f, 1};
inline constexpr Vec4 kOrange{0.98f, 0.58f, 0.18f, 1};
inline constexpr Vec4 kMoney{0.40f, 0.80f, 0.35f, 1};
inline constexpr Vec4 kSkin{0.96f, 0.78f, 0.62f, 1};
inline constexpr Vec4 kDark{0.15f, 0.16f, 0.20f, 1};
inline constexpr Vec4 kWood{0.66f, 0.45f, 0.25f, 1};
}  // namespace palette

// How far out the "ring" sprite's outer edge lies, as a fraction of half its size.
inline constexpr float kRingOuterEdge = 0.94f;

// The radius of the player's capsule, its one contact collider, and the height of its middle over the feet.
inline constexpr float kPlayerRadius = 0.35f;
inline constexpr float kPlayerMiddle = 0.9f;

// The gameplay camera looks north, down at this many degrees.
inline constexpr float kGameplayPitch = 50.0f;
// Seen from the gameplay camera, the player's middle stands over the ground this far north of its feet: a
// figure just south of a ring already covers it with its body.
inline constexpr float kViewLean = 0.755f;  // kPlayerMiddle / tan(kGameplayPitch)

// The trigger of a pad drawn as a ring of `ringRadius` on the ground. It answers as soon as the player's
// figure stands on the ring as the gameplay camera shows it: the player's footprint overlaps the ring, or,
// on the ring's south side, the figure's body covers it.
void StandingVolume(eng::Object& pad, float ringRadius);
// The same for a square plate `halfSize` across each way from its centre, as a box the pad's components
// find; `height` is the box's.
eng::BoxCollider& PlateVolume(eng::Object& pad, float halfSize, float height = 2.0f);

// A solid box the player's controller stops at, `size` across and standing on the ground under `parent`
// (at `at`, its foot's centre); it draws nothing.
eng::Object& SolidBlock(eng::World& w, eng::Object& parent, const Vec3& at, const Vec3& size);

// A pad's caption on the ground, under a ring's world-space canvas (units are metres): large white words on a
// dark plate as wide as they need, readable on any ring, ground or light. It lies just south of a ring of
// `ringRadius` (toward the cameras), where the player standing on the ring does not cover it.
void GroundCaption(eng::World& w, eng::Object& ring, const std::string& words, float ringRadius);

// A material of the standard preset in a colour; renderers share it until one asks for its own.
std::shared_ptr<eng::Material> Paint(const Vec4& color);

// A named object with a mesh, placed by local position, scale and Euler degrees under `parent`.
eng::Object& Prim(eng::World& w, eng::Object* parent, const std::string& name, eng::MeshKind mesh,
                  const Vec3& localPosition, const Vec3& localScale, const Vec4& color,
                  const Vec3& localEuler = Vec3(0));
eng::Object& Prim(eng::World& w, eng::Object* parent, const std::string& name, eng::MeshKind mesh,
                  const Vec3& localPosition, const Vec3& localScale, std::shared_ptr<eng::Material> material,
                  const Vec3& localEuler = Vec3(0));
// An empty object placed by local position and Euler degrees.
eng::Object& Group(eng::World& w, eng::Object* parent, const std::string& name,
                   const Vec3& localPosition = Vec3(0), const Vec3& localEuler = Vec3(0));
// A card that turns to face the gameplay camera (or, given `toward`, faces that world direction for good):
// a world-space canvas `size` metres across on a rounded plate, standing at `at` under `parent`. Returns the
// card's root; its contents go under child 0 (the canvas).
eng::Object& FacingCard(eng::World& w, eng::Object* parent, const std::string& name, const Vec3& at,
                        const eng::Vec2& size, const Vec4& plateColor, const Vec3& toward = Vec3(0));
// A template root under the world's inactive template holder.
eng::Object& Template(eng::World& w, const std::string& name);

// --- UI widgets: screen panels and the world-space canvases of rings, cards and counters -------------------

// A rectangle with both anchors at `anchor` of its parent's and its pivot `position` from there.
eng::UiRect& UiBox(eng::Object& o, const eng::Vec2& anchor, const eng::Vec2& position, const eng::Vec2& size,
                   const eng::Vec2& pivot = {0.5f, 0.5f});
// A rectangle that covers its parent's.
eng::UiRect& UiFill(eng::Object& o);
// A sprite on `o`, tinted (white leaves it as drawn).
eng::Image& UiPicture(eng::Object& o, const std::string& sprite, const Vec4& color = Vec4(1));
// A sprite on a new child of `parent`; with no rectangle it covers the parent.
eng::Image& UiImage(eng::World& w, eng::Object& parent, const std::string& name, const std::string& sprite,
                    const Vec4& color = Vec4(1));
// A HUD item on `o` that turns see-through while it covers something the player must see.
void SeeThroughHud(eng::Object& o);
// Words on `o`.
eng::Text& UiText(eng::Object& o, const std::string& text, float fontSize, const Vec4& color = Vec4(1));
// Words on a new child of `parent`, placed as UiBox places it.
eng::Text& UiLabel(eng::World& w, eng::Object& parent, const std::string& name, const eng::Vec2& anchor,
                   const eng::Vec2& position, const eng::Vec2& size, float fontSize, const std::string& text,
                   const Vec4& color = palette::kWhite);
// The ring that fills round while the player (or an assistant) holds a spot: a "ring" sprite on a new child
// "Fill" of `parent`, filled radially from empty. `withRect` gives it a rectangle covering the parent's.
eng::Image& RadialFill(eng::World& w, eng::Object& parent, const Vec4& color, bool withRect = false);

}  // namespace scenes
