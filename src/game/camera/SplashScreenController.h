#pragma once
// The splash scene's one job: after a real second, load the game scene in its place.
#include "engine/core/Component.h"

namespace game {

class SplashScreenController : public eng::Behaviour<SplashScreenController> {
public:
    static constexpr float kSplashSeconds = 1.0f;

    int sceneIndexToLoad = 1;

    void OnStart() override;
    std::string_view TypeName() const override { return "SplashScreenController"; }

private:
    eng::Routine LoadRoutine();
};

}  // namespace game
