/*
 * Writes a game down as text and reduces the text to a 64-bit hash, so two runs can be compared
 * line by line or by one number. SavedState lists the stored entries, from memory or from the
 * SQLite file, and Gameplay lists facts about the live world. Of hashes a text and Hex prints the
 * result. Gameplay also uses both itself, to fold the places of the active objects into its last
 * line. Equal states must give equal text, so numbers go through fixed formats and entries are put
 * in order.
 */
#include "app/StateHash.h"

#include <sqlite3.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <vector>

#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"
#include "game/core/GameManager.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"
#include "game/player/MoneyPile.h"
#include "game/player/PlayerController.h"
#include "game/police/PoliceCar.h"
#include "game/police/Prisoner.h"
#include "game/tutorial/TutorialController.h"

namespace app {
namespace {

// Three decimals: 1.2341 and 1.2344 both print as 1.234, so smaller shifts do not show.
std::string Position(const eng::Vec3& p) {
    char text[96];
    std::snprintf(text, sizeof text, "%.3f %.3f %.3f", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    return text;
}

// Nine significant digits are enough to tell any two 32-bit floats apart: 0.1f prints as
// 0.100000001.
std::string Float(double v) {
    char text[32];
    std::snprintf(text, sizeof text, "%.9g", v);
    return text;
}

std::string MemoryEntries(const eng::MemoryPreferenceStore& store) {
    std::vector<std::string> lines;
    for (const auto& [key, value] : store.entries()) {
        std::string line = key;
        if (const auto* i = std::get_if<std::int32_t>(&value))
            line += " int " + std::to_string(*i);
        else if (const auto* f = std::get_if<float>(&value))
            line += " float " + Float(*f);
        else
            line += " string " + std::get<std::string>(value);
        lines.push_back(std::move(line));
    }
    // Sorted so that the order in which the store walks its entries cannot show in the text.
    std::sort(lines.begin(), lines.end());
    std::string out;
    for (const std::string& l : lines) out += l + "\n";
    return out;
}

std::string FileEntries(const std::filesystem::path& file) {
    sqlite3* db = nullptr;
    std::string out;
    // Read-only, so looking at a save never creates one. SQLite can hand back a handle even when
    // opening fails, so that path closes it too.
    if (sqlite3_open_v2(file.string().c_str(), &db, SQLITE_OPEN_READONLY, nullptr) != SQLITE_OK) {
        sqlite3_close(db);
        return "unreadable\n";
    }
    sqlite3_stmt* rows = nullptr;
    if (sqlite3_prepare_v2(db, "SELECT key, kind, ival, fval, sval FROM prefs ORDER BY key", -1, &rows,
                           nullptr) == SQLITE_OK) {
        while (sqlite3_step(rows) == SQLITE_ROW) {
            const auto text = [&](int column) {
                const unsigned char* t = sqlite3_column_text(rows, column);
                // SQLite gives null for a NULL column, and a std::string must not be built from
                // null.
                return t ? std::string(reinterpret_cast<const char*>(t)) : std::string();
            };
            const std::string kind = text(1);
            // The real column comes back as a double; narrowing it to float gives the same digits
            // as MemoryEntries prints for that float.
            std::string value = kind == "int"     ? std::to_string(sqlite3_column_int(rows, 2))
                                : kind == "float" ? Float(static_cast<float>(sqlite3_column_double(rows, 3)))
                                                  : text(4);
            out += text(0) + " " + kind + " " + value + "\n";
        }
    } else {
        out = "no entries\n";
    }
    // The statement goes before the connection, because sqlite3_close refuses while one is still
    // open. After a failed prepare it is null, which finalize accepts.
    sqlite3_finalize(rows);
    sqlite3_close(db);
    return out;
}

}  // namespace

std::string StateHash::SavedState(const std::filesystem::path& saveFile) {
    eng::PreferenceStore& current = eng::PreferenceStore::Current();
    if (const auto* memory = dynamic_cast<const eng::MemoryPreferenceStore*>(&current))
        return MemoryEntries(*memory);
    // Flushed before the read, because FileEntries opens its own connection and sees only what has
    // reached the file.
    current.Flush();
    std::error_code ec;
    if (saveFile.empty() || !std::filesystem::exists(saveFile, ec)) return "no saved state\n";
    return FileEntries(saveFile);
}

std::string StateHash::Gameplay(eng::World& world) {
    std::ostringstream out;
    out << "scene " << world.activeSceneName() << " time " << Float(world.time()) << "\n";
    // A missing manager or player leaves its lines out, so the text also tells whether they exist.
    if (const auto& gm = game::GameManager::instance) {
        const game::ResourcesManager& r = gm->resourcesManager;
        out << "money " << r.moneyCount << "\n";
        for (const auto& good : r.resourcesList)
            out << "good " << good.resourceName << " " << good.resourceCount << "\n";
        for (const auto& upgrade : gm->upgradeStats)
            out << "upgrade " << upgrade.name << " " << upgrade.upgradeIndex << "\n";
        out << "income " << gm->incomeValue << " scan " << Float(gm->scanTime) << "\n";
    }
    out << "tutorial " << game::TutorialController::ActiveIndex() << "\n";
    if (const auto& player = game::PlayerController::instance)
        out << "player " << Position(player->transform().position()) << " hands " << player->HandPileCount()
            << "\n";
    for (const game::MoneyPile* pile : world.FindObjectsOfType<game::MoneyPile>())
        if (pile->enabled()) out << "pile " << pile->gameObject().name() << " " << pile->moneyInStack << "\n";
    for (const game::Customs* lane : world.FindObjectsOfType<game::Customs>())
        out << "lane " << lane->gameObject().name() << " count " << lane->currentNumber << " hold "
            << lane->onHold << " broken " << lane->broken << "\n";
    for (const game::Car* car : world.FindObjectsOfType<game::Car>())
        out << "car " << static_cast<int>(car->carStatus) << " " << Position(car->transform().position())
            << "\n";
    for (const game::Prisoner* prisoner : world.FindObjectsOfType<game::Prisoner>())
        out << "prisoner " << prisoner->imprisoned << " " << prisoner->free << " "
            << Position(prisoner->transform().position()) << "\n";
    for (const game::PoliceCar* car : world.FindObjectsOfType<game::PoliceCar>())
        out << "police-car " << car->currentAmount() << "/" << car->targetAmount << " " << car->departing()
            << "\n";
    // Everything else that lives, where it stands: catches a difference no fact above names.
    std::uint64_t objects = 0, places = 0;
    world.ForEachActive([&](eng::Object& o) {
        ++objects;
        // The multiplication comes before the XOR, so the order of the objects counts: hashes h1
        // then h2 give h1 * prime ^ h2, and swapping them gives another value. Overflow just
        // wraps, as the type is unsigned.
        places = places * 1099511628211ull ^ Of(o.name() + " " + Position(o.transform().position()));
        return true;
    });
    out << "objects " << objects << " " << Hex(places) << "\n";
    return out.str();
}

std::uint64_t StateHash::Of(const std::string& text) {
    std::uint64_t h = 14695981039346656037ull;
    // Read as unsigned char: a signed byte above 127 would extend its sign into the upper bits and
    // make the hash depend on the platform's char.
    for (unsigned char c : text) {
        h ^= c;
        h *= 1099511628211ull;
    }
    return h;
}

std::string StateHash::Hex(std::uint64_t hash) {
    char text[20];
    // Padded to 16 digits, so 255 ends in ff after fourteen zeros; with the terminator that takes
    // 17 of the 20 bytes.
    std::snprintf(text, sizeof text, "%016llx", static_cast<unsigned long long>(hash));
    return text;
}

}  // namespace app
