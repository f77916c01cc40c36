#pragma once
// Counts of this run for the end-of-run summary line and the whole-game checks; not saved.
#include <map>
#include <string>

namespace game {

struct PlayStats {
    static inline int vehiclesHandled = 0;  // vehicles accepted or rejected at any lane
    static inline int accepted = 0;
    static inline int rejected = 0;
    static inline int searches = 0;             // police-zone searches
    static inline int prisonersHandedOver = 0;  // at the police car
    static inline int constructionsBuilt = 0;
    // Game time of each lane's latest decision, and of its opening, by the lane object's name.
    static inline std::map<std::string, double> laneLastHandled;
    static inline std::map<std::string, double> laneOpened;

    static void Reset() {
        vehiclesHandled = accepted = rejected = searches = prisonersHandedOver = constructionsBuilt = 0;
        laneLastHandled.clear();
        laneOpened.clear();
    }
};

}  // namespace game
