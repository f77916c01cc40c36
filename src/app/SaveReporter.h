#pragma once
// Prints the money total and the tutorial step each time they reach the saved-state file, for tools and tests
// that check what a run had saved when it was stopped and whether it was getting anywhere. A lower value is
// printed before the transaction that writes it starts and a higher one once it is in the file, so the file
// never holds less than the last value printed, whenever the program dies; a store that writes no file prints
// nothing.
#include <cstdint>
#include <map>
#include <string>

#include "engine/save/SqlitePreferenceStore.h"

namespace app {

class SaveReporter {
public:
    // Prints from the store's writer thread from now on.
    static void Watch(eng::SqlitePreferenceStore& store);

private:
    void Seen(const eng::SqlitePreferenceStore::Changes& changes, bool reached);

    std::map<std::string, std::int32_t> inFile_;  // what the file holds of each reported key, as far as known
};

}  // namespace app
