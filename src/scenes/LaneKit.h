#pragma once
// The fittings every customs lane is built from, whatever it checks: standing pads with their rings and
// captions, the scanner station with its sweeping light curtain, pad, monitor and decision pads, the exit
// barrier with its pad, the repair pad, the Yes/No decision panel and the lane's close-up camera; and the
// helpers for models the x-ray acts on.
#include <string>

#include "scenes/Layout.h"
#include "scenes/SceneKit.h"

namespace eng {
class Image;
class ParticleSystem;
}  // namespace eng

namespace game {
class Customs;
class SchlagAnimations;
}  // namespace game

namespace scenes {

// Colours of the lanes' fittings and of the vehicles' cargo.
namespace lanecolors {
inline constexpr Vec4 kStripeBlack{0.12f, 0.12f, 0.14f, 1};
inline constexpr Vec4 kSteel{0.62f, 0.66f, 0.72f, 1};
inline constexpr Vec4 kScanBlue{0.25f, 0.85f, 1.0f, 1};
inline constexpr Vec4 kCurtain{0.35f, 0.90f, 1.0f, 0.30f};
inline constexpr Vec4 kGlass{0.20f, 0.28f, 0.38f, 1};
inline constexpr Vec4 kTyre{0.10f, 0.10f, 0.12f, 1};
inline constexpr Vec4 kHeadlight{1.0f, 0.97f, 0.80f, 1};
inline constexpr Vec4 kTailLight{0.85f, 0.10f, 0.10f, 1};
// Under the x-ray goods read as light neutral shapes and contraband glows in warning colours.
inline constexpr Vec4 kCardboard{0.93f, 0.84f, 0.68f, 1};
inline constexpr Vec4 kCrate{0.90f, 0.86f, 0.78f, 1};
inline constexpr Vec4 kSuitcase{0.78f, 0.84f, 0.92f, 1};
inline constexpr Vec4 kBarrel{0.84f, 0.86f, 0.84f, 1};
inline constexpr Vec4 kContraband{1.0f, 0.16f, 0.08f, 1};
inline constexpr Vec4 kContrabandAccent{1.0f, 0.80f, 0.08f, 1};
inline constexpr Vec4 kYes{0.24f, 0.72f, 0.30f, 1};
inline constexpr Vec4 kNo{0.88f, 0.24f, 0.22f, 1};
inline constexpr Vec4 kMonitorIdle{0.08f, 0.16f, 0.26f, 1};     // the scanner's monitor between scans
inline constexpr Vec4 kLockedVeil{0.16f, 0.17f, 0.20f, 0.78f};  // over a decision button held back
inline constexpr Vec4 kPadRing{1, 1, 1, 0.9f};
inline constexpr Vec4 kPadBack{1, 1, 1, 0.18f};
inline constexpr Vec4 kFire{1.0f, 0.55f, 0.12f, 1};
inline constexpr Vec4 kSmoke{0.35f, 0.35f, 0.38f, 0.7f};
}  // namespace lanecolors

// A part placed as if its parent were unscaled: position and size in the parent's unscaled frame, rotations
// in quarter turns. Models whose root is their main (scaled) mesh keep their details in proportion this way.
eng::Object& Part(eng::World& w, eng::Object& parent, const std::string& name, eng::MeshKind mesh,
                  const Vec3& at, const Vec3& size, const Vec4& color, const Vec3& euler = Vec3(0));

// A mesh the x-ray acts on; its feed is off until a scan switches it on. `onCar` marks a vehicle's shell.
eng::Object& Scanned(eng::World& w, eng::Object* parent, const std::string& name, eng::MeshKind mesh,
                     const Vec3& at, const Vec3& size, const Vec4& color, bool onCar, bool shown);

// Makes a contraband model and its details glow: drawn through a scanned shell, with a halo.
void Glowing(eng::Object& model);

// A standing pad: a ring on the ground that fills, over a trigger volume. Its fill image is returned.
eng::Image& Pad(eng::World& w, eng::Object& pad, const Vec4& accent, const std::string& caption);

// A looping fire or smoke effect, hidden until something shows it.
eng::ParticleSystem& Flames(eng::World& w, eng::Object& parent, const std::string& name, const Vec3& at,
                            const Vec4& color, float speed);

// Where the scanner station stands in its lane and how big the vehicles are that it scans.
struct ScannerSpec {
    float z = layout::kScannerZ;  // lane-local z of the vehicle being scanned
    float vehicleLength = 2.6f;   // the curtain sweeps from the tail to the front
    float archWidth = 5.0f;       // between the outer faces of the posts
    float archHeight = 3.2f;
    float padX = -3.0f;           // lane-local x of the scanner pad
    Vec3 volumeSize{3, 2, 1.6f};  // the volume a vehicle arrives in
};
// The scanner with its station, curtain, monitor, pad, decision pads and the leave-out volume; it sets the
// lane's scanner, scan plane, scanner pad, decision pads and leave-out references.
void BuildScanner(eng::World& w, eng::Object& lane, game::Customs& customs, const ScannerSpec& spec = {});

// Where the exit barrier stands across the lane.
struct BarrierSpec {
    float z = 9.5f;
    float roadWidth = 3.4f;
    float padX = -3.0f;  // lane-local x of the barrier pad
};
// The barrier with its pad; it sets the lane's barrier looks and barrier pad and returns the looks.
game::SchlagAnimations& BuildBarrier(eng::World& w, eng::Object& lane, game::Customs& customs,
                                     const BarrierSpec& spec = {});

// The repair pad at a lane-local position; it mends the barrier `looks` shows broken.
void BuildRepairPad(eng::World& w, eng::Object& lane, game::Customs& customs, game::SchlagAnimations& looks,
                    const Vec3& at);

// The decision panel: a question and the Yes and No buttons at the bottom of the screen, wired to the lane.
void BuildDecisionPanel(eng::World& w, eng::Object& parent, game::Customs& customs, const std::string& name,
                        const std::string& question);

// The lane's close-up camera, looking from `from` at `at` (world positions).
void BuildLaneCamera(eng::World& w, game::Customs& customs, const std::string& name, const Vec3& from,
                     const Vec3& at, float fieldOfView = 40.0f);

}  // namespace scenes
