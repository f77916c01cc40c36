#pragma once
// Where each lane's assistants live and work: their homes beside their job points, the points themselves,
// the rest seats and the hire counters. Builders of other lanes give their own places to BuildStaffLane.
#include <optional>

#include "scenes/Layout.h"

namespace game {
class Customs;
}

namespace scenes {

struct GameSceneContext;

struct AssistantPlace {
    eng::Vec3 home;    // where it waits for work (world)
    eng::Vec3 job;     // its job point, inside the job's pad (world)
    eng::Vec3 lookAt;  // what it faces while it stands
};

struct StaffLaneSpec {
    AssistantPlace search;
    std::optional<AssistantPlace> gate;         // none where no barrier pad is ever shown (ship lanes)
    std::optional<AssistantPlace> police;       // car lanes, and trains whose bad passengers it takes off
    eng::Vec3 policeLine{0};                    // its prisoners' line, beside the police car
    eng::Vec3 policeHandOver{0};                // on the police car's hand-over pad
    float hireSpotX = layout::kHireSpotLocalX;  // lane-local x of its hiring spots (the pads' side)
    float hireSpotY = 0;                        // their ground: a platform stands above the grass
    int firstSeat = 0;                          // its assistants take the rest seats from this one on
    const char* openedBy = nullptr;  // the construction whose completion shows the first hiring spot;
                                     // none: shown with the lane
};

// The lane's assistants (inactive until hired) and the chain of hiring spots south of its scanner pad.
void BuildStaffLane(GameSceneContext& ctx, game::Customs& lane, const StaffLaneSpec& spec);

namespace staff {

// Two rows of benches, seven seats each, west of lane 1's road.
inline constexpr int kSeatsPerRow = 7;
inline constexpr int kRows = 2;
inline constexpr float kSeatStep = 1.3f;
inline constexpr float kRowStep = 2.5f;
inline constexpr float kFirstSeatOffset = 3.0f;  // the first seat's x west of kRestSeats
inline eng::Vec3 SeatAt(int index) {
    const int column = index % kSeatsPerRow, row = index / kSeatsPerRow;
    return layout::kRestSeats + eng::Vec3(kSeatStep * static_cast<float>(column) - kFirstSeatOffset, 0,
                                          kRowStep * static_cast<float>(row));
}

// Beside lane 1's hiring spots, on the plaza side.
inline constexpr eng::Vec3 kFirstCounter{-3.4f, 0, -5.4f};
inline constexpr eng::Vec3 kSecondCounter{-3.4f, 0, -8.2f};

// The police car's hand-over pad and the point beside its doors where a police assistant's line waits.
inline constexpr eng::Vec3 kPoliceHandOver{15.6f, 0, -3.3f};

// A car lane at world x `x`: its pads on the plaza side; the police assistant only where the lane has a
// police zone (the first lane's).
inline StaffLaneSpec CarLane(float x, int firstSeat) {
    StaffLaneSpec s;
    s.search = {{x - 5.0f, 0, layout::kScannerZ - 1.6f},
                {x - 3.0f, 0, layout::kScannerZ},
                {x, 0, layout::kScannerZ - 1.6f}};
    s.gate = AssistantPlace{{x - 4.8f, 0, 12.6f}, {x - 3.0f, 0, 11.1f}, {x, 0, 12.6f}};
    s.firstSeat = firstSeat;
    return s;
}

inline StaffLaneSpec CarLane1() {
    StaffLaneSpec s = CarLane(layout::kCarLane1X, 0);
    s.police = AssistantPlace{{6.4f, 0, 4.6f}, {8.0f, 0, 1.0f}, {8.0f, 0, 1.0f}};
    s.policeLine = {16.9f, 0, -2.3f};
    s.policeHandOver = kPoliceHandOver;
    s.openedBy = "UpgradeStationConstruction";
    return s;
}

// The train lane: the platform west of the track; its police assistant takes the bad passengers straight to
// the police car's hand-over pad, its job point.
inline StaffLaneSpec TrainLane1() {
    const float x = layout::kPlatformX, y = 0.2f;
    StaffLaneSpec s;
    s.search = {{x - 1.4f, y, layout::kScannerZ - 1.6f},
                {x, y, layout::kScannerZ},
                {layout::kTrackX, y, layout::kScannerZ - 1.6f}};
    s.gate = AssistantPlace{{x - 1.4f, y, 19.0f}, {x, y, 17.6f}, {layout::kTrackX, y, 19.0f}};
    s.police = AssistantPlace{{x - 1.4f, y, -1.8f}, kPoliceHandOver, {layout::kTrackX, y, -1.8f}};
    s.policeLine = {16.9f, 0, -1.2f};
    s.policeHandOver = kPoliceHandOver;
    s.hireSpotY = y;
    s.firstSeat = 3;
    return s;
}

// The ship lane: the quay east of the canal. No gate assistant: ships pass the gate leaves by themselves.
inline StaffLaneSpec ShipLane1() {
    const float x = layout::kQuayX + 1.0f;
    StaffLaneSpec s;
    s.search = {{x + 1.4f, 0, layout::kScannerZ - 1.6f},
                {x, 0, layout::kScannerZ},
                {layout::kCanalX, 0, layout::kScannerZ - 1.6f}};
    s.hireSpotX = x - layout::kCanalX;
    s.firstSeat = 6;
    return s;
}

}  // namespace staff
}  // namespace scenes
