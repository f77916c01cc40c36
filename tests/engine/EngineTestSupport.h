#pragma once
// A small scene harness: a world stepped at the fixed step, and a component that records its hooks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Debug.h"
#include "engine/core/World.h"
#include "engine/math/Math.h"

namespace eng::test {

// Each axis of a position or direction within the tolerance; a failure names the axis that is off.
inline void ExpectNear(const Vec3& actual, const Vec3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

// Every hook appends "<name>.<hook>" to a shared log.
class Recorder : public Behaviour<Recorder> {
public:
    std::string label;
    std::vector<std::string>* log = nullptr;
    int priority = 0;
    std::function<void(Recorder&)> onStart;

    int ExecutionOrder() const override { return priority; }
    void OnCreate() override { Add("create"); }
    void OnEnable() override { Add("enable"); }
    void OnDisable() override { Add("disable"); }
    void OnStart() override {
        Add("start");
        if (onStart) onStart(*this);
    }
    void OnUpdate() override { Add("update"); }
    void OnLateUpdate() override { Add("late"); }
    void OnDestroy() override { Add("destroy"); }

private:
    void Add(const char* hook) {
        if (log) log->push_back(label + "." + hook);
    }
};

// Collects error-log lines while alive.
class LogCapture {
public:
    LogCapture() {
        Debug::SetEcho(false);
        id_ = Debug::Subscribe([this](const std::string& m, const std::string&, LogType t) {
            (t == LogType::Log ? logs : t == LogType::Warning ? warnings : errors).push_back(m);
        });
    }
    ~LogCapture() {
        Debug::Unsubscribe(id_);
        Debug::SetEcho(true);
    }
    std::vector<std::string> logs, warnings, errors;

private:
    int id_;
};

inline void StepFrames(World& world, int frames) {
    for (int i = 0; i < frames; ++i) world.Step();
}

}  // namespace eng::test
