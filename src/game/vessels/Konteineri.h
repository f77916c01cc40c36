#pragma once
// A container on a ship's deck: one of several looks, a few cargo slots, clean or bad. On a rejected ship a
// bad container shows its marker and capture ring; the player stands at it until the ring is full, its
// doors swing open and its contraband flies into the player's hands as weapon boxes, as far as they have
// room. Its model's children are door 0, door 1 and the roof.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class BoxCollider;
class CanvasGroup;
class Image;
}  // namespace eng

namespace game {

class Ship;
class CarItem;

enum class ContainerStatus : std::int32_t { Bad = 0, Good = 1 };

class Konteineri : public eng::Behaviour<Konteineri> {
public:
    eng::Ref<Ship> ship;
    std::vector<eng::Ref<CarItem>> carItems;    // at least three
    eng::Ref<eng::Transform> items;             // its children are the cargo slots' objects
    std::vector<eng::Ref<eng::Object>> models;  // alternative looks, one chosen at start
    std::vector<eng::Ref<eng::Transform>> doors;
    eng::Ref<eng::Object> roof;
    eng::Ref<eng::Object> triggerIcon;       // marker over a bad container waiting for capture
    eng::Ref<eng::BoxCollider> boxCollider;  // the capture volume, on only while waiting for capture
    float chancesOfBeingBad = 0.0f;          // percent
    ContainerStatus status = ContainerStatus::Good;
    eng::Ref<eng::Object> UI;  // the capture display
    eng::Ref<eng::CanvasGroup> canvasGroup;
    eng::Ref<eng::Image> fill;  // the capture ring; its parent is the ring's frame
    float captureTime = 1.5f;
    float startSize = 0.8f;
    float finishSize = 1.3f;
    eng::Ref<eng::Object> indicator;  // pointer shown while exposed and the player is elsewhere
    eng::Ref<eng::Object> activeModel;

    void Expose();
    void OpenDoors();
    void Collect();
    void SetStatus(ContainerStatus containerStatus) { status = containerStatus; }

    // The container rolls its cargo before its slots pick their models.
    int ExecutionOrder() const override { return -1; }
    void OnStart() override;
    void OnTriggerEnter(eng::Collider& other) override;
    void OnTriggerExit(eng::Collider& other) override;
    std::string_view TypeName() const override { return "Konteineri"; }

private:
    void RollCargo();
    void RingFull();
    eng::Routine CollectRoutine();
    eng::Transform* Frame() const;
    eng::Image* FrameImage() const;

    bool ringFull_ = false;  // from here on leaving the ring changes nothing
    bool playerInside_ = false;
};

}  // namespace game
