#pragma once
// Shared fixtures for game tests: a fresh in-memory saved state per test and a stepped world.
#include <gtest/gtest.h>

#include <memory>

#include "engine/EngineTestSupport.h"
#include "engine/save/MemoryPreferenceStore.h"
#include "engine/save/PreferenceStore.h"

namespace game::test {

using eng::test::LogCapture;
using eng::test::StepFrames;

class GameTest : public ::testing::Test {
protected:
    void SetUp() override {
        store = std::make_shared<eng::MemoryPreferenceStore>();
        eng::PreferenceStore::SetCurrent(store);
    }
    void TearDown() override { eng::PreferenceStore::SetCurrent(nullptr); }
    std::shared_ptr<eng::MemoryPreferenceStore> store;
    eng::World world;
};

}  // namespace game::test
