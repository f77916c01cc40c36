#pragma once
// Engine systems keep their live components in plain lists so that a frame never walks the object tree.
// Each component keeps its place in a RegistrySlot; removal swaps the last entry into the gap, since
// order in these lists means nothing.
#include <vector>

namespace eng {

// A component's place in a system's list. A copy (a clone of a template) starts unlisted.
struct RegistrySlot {
    int index = -1;

    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
    bool registered() const { return index >= 0; }
};

// Lists `item` unless it is listed already; returns whether it was added.
template <class T>
bool RegistryAdd(std::vector<T*>& list, T& item, RegistrySlot T::*slot) {
    if ((item.*slot).registered()) return false;
    (item.*slot).index = static_cast<int>(list.size());
    list.push_back(&item);
    return true;
}

// Takes `item` off the list; returns whether it was listed.
template <class T>
bool RegistryRemove(std::vector<T*>& list, T& item, RegistrySlot T::*slot) {
    const int i = (item.*slot).index;
    if (i < 0) return false;
    T* last = list.back();
    list[static_cast<std::size_t>(i)] = last;
    (last->*slot).index = i;
    list.pop_back();
    (item.*slot).index = -1;
    return true;
}

}  // namespace eng
