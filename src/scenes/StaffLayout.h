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
    std::optional<AssistantPlace> gate;    // none where no barrier pad is ever shown (ship lanes)
    std::optional<AssistantPlace> police;  // car lanes, and trains whose bad passengers it takes off
    eng::Vec3 policeLine{0};               // its prisoners' line, beside the police car
    eng::Vec3 policeHandOver{0};           // on the police car's hand-over pad
    int firstSeat = 0;                     // its assistants take the rest seats from this one on
    const char* openedBy = nullptr;        // the construction whose completion shows the first hiring spot;
                                           // none: shown with the lane
};

// The lane's assistants (inactive until hired) and the chain of hiring spots south of its scanner pad.
void BuildStaffLane(GameSceneContext& ctx, game::Customs& lane, const StaffLaneSpec& spec);

namespace staff {

inline constexpr int kSeats = 9;
inline constexpr float kSeatStep = 1.3f;
inline constexpr float kFirstSeatOffset = 3.0f;  // the first seat's x west of kRestSeats
inline eng::Vec3 SeatAt(int index) {
    return layout::kRestSeats + eng::Vec3(kSeatStep * static_cast<float>(index) - kFirstSeatOffset, 0, 0);
}

// Beside lane 1's hiring spots, on the plaza side.
inline constexpr eng::Vec3 kFirstCounter{-3.4f, 0, -5.4f};
inline constexpr eng::Vec3 kSecondCounter{-3.4f, 0, -8.2f};

// The police car's hand-over pad and the point beside its doors where a police assistant's line waits.
inline constexpr eng::Vec3 kPoliceHandOver{15.6f, 0, -3.3f};

inline StaffLaneSpec CarLane1() {
    const float x = layout::kCarLane1X;
    StaffLaneSpec s;
    s.search = {{x - 5.0f, 0, layout::kScannerZ - 1.6f},
                {x - 3.0f, 0, layout::kScannerZ},
                {x, 0, layout::kScannerZ - 1.6f}};
    s.gate = AssistantPlace{{x - 4.8f, 0, 12.6f}, {x - 3.0f, 0, 11.1f}, {x, 0, 12.6f}};
    s.police = AssistantPlace{{6.4f, 0, 4.6f}, {8.0f, 0, 1.0f}, {8.0f, 0, 1.0f}};
    s.policeLine = {16.9f, 0, -2.3f};
    s.policeHandOver = kPoliceHandOver;
    s.firstSeat = 0;
    s.openedBy = "UpgradeStationConstruction";
    return s;
}

}  // namespace staff
}  // namespace scenes
