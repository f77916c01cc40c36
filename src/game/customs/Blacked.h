#pragma once
// A prop darkened by its shader: at start every material of its renderer gets "_Blacked" = bbcSize.
#include "engine/core/Component.h"

namespace game {

class Blacked : public eng::Behaviour<Blacked> {
public:
    float bbcSize = 1.0f;

    void OnStart() override;
    std::string_view TypeName() const override { return "Blacked"; }
};

}  // namespace game
