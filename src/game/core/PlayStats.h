#pragma once
// Counts of this run for the end-of-run summary line; not saved.
namespace game {

struct PlayStats {
    static inline int vehiclesHandled = 0;  // vehicles accepted or rejected at any lane
};

}  // namespace game
