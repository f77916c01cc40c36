#pragma once
// The camera pass, after late updates: virtual cameras follow and aim, then every CameraBrain writes the
// live camera's view (or a blend towards it) to its main camera. Cameras and brains join while enabled and
// active.
#include <vector>

#include "engine/core/World.h"

namespace eng {

class VirtualCamera;
class CameraBrain;

class VirtualCameraSystem : public WorldSystem {
public:
    explicit VirtualCameraSystem(World& world) : world_(world) {}

    void OnPhase(FramePhase phase) override;

    // The highest priority among enabled cameras on active objects; the newest stamp wins a tie.
    VirtualCamera* LiveCamera() const;
    const std::vector<VirtualCamera*>& cameras() const { return cameras_; }

private:
    friend class VirtualCamera;
    friend class CameraBrain;
    void Add(VirtualCamera& camera);
    void Remove(VirtualCamera& camera);
    void Add(CameraBrain& brain);
    void Remove(CameraBrain& brain);

    World& world_;
    std::vector<VirtualCamera*> cameras_;
    std::vector<CameraBrain*> brains_;
};

}  // namespace eng
