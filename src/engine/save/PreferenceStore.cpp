/*
 * Holds the installed store in a function-local static, built on first use, so that it can be
 * reached even while other statics are still being set up.
 */
#include "engine/save/PreferenceStore.h"

#include <utility>

#include "engine/save/MemoryPreferenceStore.h"

namespace eng {
namespace {
std::shared_ptr<PreferenceStore>& Installed() {
    static std::shared_ptr<PreferenceStore> store;
    return store;
}
}  // namespace

PreferenceStore& PreferenceStore::Current() {
    auto& store = Installed();
    if (!store) store = std::make_shared<MemoryPreferenceStore>();
    return *store;
}

void PreferenceStore::SetCurrent(std::shared_ptr<PreferenceStore> store) {
    Installed() = std::move(store);
}

}  // namespace eng
