#pragma once
// A fingerprint of a game: the saved state (every entry of the store) and the world's gameplay state (money,
// goods, upgrades, tutorial step, piles, lanes with their counts and flags, vehicles and their statuses,
// prisoners, the police car, and where every live object stands). Two runs that played the same game give the
// same hash; any difference in what was saved or where anything ended up changes it.
#include <cstdint>
#include <filesystem>
#include <string>

#include "engine/core/World.h"

namespace app {

class StateHash {
public:
    // The saved entries, one "key kind value" line each in key order. `saveFile` is read when the current
    // store keeps its entries there; an in-memory store is read directly.
    static std::string SavedState(const std::filesystem::path& saveFile);
    // The gameplay state of the world, one line per fact.
    static std::string Gameplay(eng::World& world);
    // FNV-1a over the text.
    static std::uint64_t Of(const std::string& text);
    static std::string Hex(std::uint64_t hash);
};

}  // namespace app
