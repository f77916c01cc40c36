/*
 * Forwards integer reads and writes to the wrapped store and, for the money key alone, picks the
 * side of the write on which the total is printed.
 */
#include "app/SaveReporter.h"

#include <cstdio>

#include "game/core/SavedKeys.h"

namespace app {

SaveReporter::SaveReporter(std::shared_ptr<eng::PreferenceStore> store) : store_(std::move(store)) {}

void SaveReporter::Print(std::int32_t money) {
    std::printf("saved money=%d\n", money);
    // Flushed at once, because text left in stdio's buffer is lost when the process is killed.
    std::fflush(stdout);
}

void SaveReporter::SetInt(const std::string& key, std::int32_t value) {
    if (key != game::SavedKeys::kMoney) {
        store_->SetInt(key, value);
        return;
    }
    const std::int32_t before = store_->GetInt(key, 0);
    if (value < before) Print(value);
    store_->SetInt(key, value);
    if (value >= before) Print(value);
}

std::int32_t SaveReporter::GetInt(const std::string& key, std::int32_t defaultValue) const {
    return store_->GetInt(key, defaultValue);
}

}  // namespace app
