#pragma once
// Where each area of the checkpoint stands, so the area builders place their content without overlapping.
// World axes: +x east, +z north toward the border; the player starts on the plaza at the origin. Vehicles
// queue from the south and leave to the north. Every lane's pads, pile and hiring spots are on its west side.
//
//   x:  -40 .. -35 far bank | -35 .. -27 canal (ship lane, berth at z 2) | -26 its quay and pads
//       -19 car lane 3 | -10 car lane 2 | -8 .. 8 plaza | 2.6 car lane 1 | 5 .. 19 police zone and car
//       24 .. 26 train platform and pads | 28 train track
//   between car lanes 1 and 2 (x -8 .. 0.5): south of the plaza the exchange buildings, north of it the
//   upgrade station, the donut shop and the assistants' rest seats. Further north (z 22 .. 52) each of car
//   lanes 2 and 3 has its police zone on its east side; their rejected cars drive there up their own road.
#include "engine/math/Math.h"

namespace scenes::layout {

// The z every lane's scanner stands at; vehicles wait for the decision there.
inline constexpr float kScannerZ = 2.0f;

inline constexpr float kCarLane1X = 2.6f;
inline constexpr float kCarLane2X = -10.0f;
inline constexpr float kCarLane3X = -19.0f;

inline constexpr float kCanalX = -31.0f;  // the ship lane's water runs along z at this x
inline constexpr float kCanalHalfWidth = 4.0f;
inline constexpr float kQuayX = -26.0f;  // the ship lane's pads and pile stand on this quay

inline constexpr float kTrackX = 28.0f;     // the train lane's rails run along z at this x
inline constexpr float kPlatformX = 25.0f;  // its platform with the pads and pile

// Side by side, counters and pads facing south toward the camera, so neither hides the other's pads.
inline constexpr eng::Vec3 kGoodsExchange{-6.0f, 0, -11.0f};
inline constexpr eng::Vec3 kContrabandExchange{-1.6f, 0, -11.0f};
inline constexpr eng::Vec3 kUpgradeStation{-4.0f, 0, 11.0f};
inline constexpr eng::Vec3 kDonutShop{-4.0f, 0, 17.0f};
inline constexpr eng::Vec3 kRestSeats{-6.5f, 0, 21.0f};

// Hiring spots stand south of their lane's scanner pad, one every kHireSpotStep metres.
inline constexpr float kHireSpotLocalX = -3.0f;
inline constexpr float kHireSpotFirstZ = -4.0f;
inline constexpr float kHireSpotStep = 2.6f;

}  // namespace scenes::layout
