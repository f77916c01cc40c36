#pragma once
// A component's place in the physics world's lists. A copy (a clone of a template) starts unregistered.
namespace eng {

struct RegistrySlot {
    int index = -1;

    RegistrySlot() = default;
    RegistrySlot(const RegistrySlot&) {}
    RegistrySlot& operator=(const RegistrySlot&) { return *this; }
    bool registered() const { return index >= 0; }
};

}  // namespace eng
