#pragma once
// Test helper: records each contact its object hears as "<object> enter <other object>".
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Object.h"
#include "engine/physics/Collider.h"

namespace eng::test {

class ContactLog : public Behaviour<ContactLog> {
public:
    std::vector<std::string>* log = nullptr;
    std::function<void(ContactLog&, Collider&)> onEnter;

    void OnTriggerEnter(Collider& other) override {
        Add("enter", other);
        if (onEnter) onEnter(*this, other);
    }
    void OnTriggerExit(Collider& other) override { Add("exit", other); }

private:
    void Add(const char* what, Collider& other) {
        if (log) log->push_back(gameObject().name() + " " + what + " " + other.gameObject().name());
    }
};

}  // namespace eng::test
