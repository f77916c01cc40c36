/*
 * Prints selected saved values around each commit. Watch seeds a reporter from the store, then
 * hands it to the commit callback, which passes each batch of changes to Seen with a flag telling
 * whether the batch has reached the file. The shared pointer captured by the callback keeps the
 * reporter alive after Watch returns.
 */
#include "app/SaveReporter.h"

#include <cstdio>
#include <memory>
#include <variant>

#include "game/core/SavedKeys.h"

namespace app {
namespace {
// Each reported key and the word its lines use.
constexpr std::pair<const char*, const char*> kReported[] = {
    {game::SavedKeys::kMoney, "money"},
    {game::SavedKeys::kTutorialIndex, "tutorial"},
};
}  // namespace

void SaveReporter::Watch(eng::SqlitePreferenceStore& store) {
    auto reporter = std::make_shared<SaveReporter>();
    for (const auto& [key, word] : kReported)  // nothing is written yet: the store holds what the file does
        if (store.HasKey(key)) reporter->inFile_[key] = store.GetInt(key, 0);
    store.WatchCommits([reporter](const eng::SqlitePreferenceStore::Changes& changes, bool reached) {
        reporter->Seen(changes, reached);
    });
}

void SaveReporter::Seen(const eng::SqlitePreferenceStore::Changes& changes, bool reached) {
    if (reached && changes.clearAll) inFile_.clear();
    for (const auto& [key, word] : kReported) {
        const auto entry = changes.entries.find(key);
        if (entry == changes.entries.end()) continue;
        const auto* value = entry->second ? std::get_if<std::int32_t>(&*entry->second) : nullptr;
        // A removed entry or one that is not an int32 is forgotten, so the next integer counts as
        // new.
        if (!value) {
            if (reached) inFile_.erase(key);
            continue;
        }
        const auto known = inFile_.find(key);
        const bool lower = known != inFile_.end() && *value < known->second;
        const bool same = known != inFile_.end() && *value == known->second;
        // With 500 known, 300 prints while reached is false; 700 prints once it is true. An
        // unknown key counts as not lower, so it prints after the commit.
        if (!same && lower != reached) {
            std::printf("saved %s=%d\n", word, *value);
            std::fflush(stdout);
        }
        if (reached) inFile_[key] = *value;
    }
}

}  // namespace app
