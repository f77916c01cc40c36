#pragma once
// Counts of this run for the end-of-run summary line and the whole-game checks; not saved.
#include <algorithm>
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
    // The longest a lane has gone from its opening or a decision to its next decision, in game seconds.
    static inline std::map<std::string, double> laneLongestWait;

    static void LaneHandled(const std::string& lane, double now) {
        const auto last = laneLastHandled.find(lane);
        const auto opened = laneOpened.find(lane);
        const double since = last != laneLastHandled.end() ? last->second
                             : opened != laneOpened.end()  ? opened->second
                                                           : now;
        double& longest = laneLongestWait[lane];
        longest = std::max(longest, now - since);
        laneLastHandled[lane] = now;
    }

    static void Reset() {
        vehiclesHandled = accepted = rejected = searches = prisonersHandedOver = constructionsBuilt = 0;
        laneLastHandled.clear();
        laneOpened.clear();
        laneLongestWait.clear();
    }
};

}  // namespace game
