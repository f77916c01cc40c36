#pragma once
// What the police zone, the prisoners and the police car need from a police assistant: the points it is sent
// to, its prisoner line, its budget and its walks. The staff's assistant derives from this base
// (eng::Behaviour<Assistant, PrisonerEscort>) and gives the walks their behaviour.
#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/math/Math.h"

namespace game {

class PrisonerEscort : public eng::Component {
public:
    eng::Ref<eng::Transform> myTrigger;          // the job point; dispatchers pass its position
    eng::Ref<eng::Transform> additionalTrigger;  // where it hands its prisoners over at the police car
    eng::Ref<eng::Transform> prisonerCollector;  // its prisoner line: the children, first behind it first
    int actionPoints = 0;                        // jobs left before it tires
    bool imTired = false;                        // on the way to its seat or asleep there

    virtual void GoTo(const eng::Vec3& destination) = 0;
    // A job: ignored while tired, otherwise costs one action point.
    virtual void GoToMyTrigger(const eng::Vec3& defaultTrigger) = 0;
    virtual void GoToStartPosition() = 0;
    virtual void GoRest() = 0;

    // After a job: home while it has points left, otherwise to its seat.
    void SendBack() {
        if (actionPoints != 0)
            GoToStartPosition();
        else
            GoRest();
    }
    // Free to take a job now.
    virtual bool ReadyForWork() const { return hired() && !imTired; }

    int EscortedCount() const { return prisonerCollector ? prisonerCollector->childCount() : 0; }
    // Hired: dispatchers skip an assistant whose object is inactive.
    bool hired() const { return gameObject().activeInTree(); }
};

// Sends `assistant` to its job point as soon as `ready` holds (at once when it already does), unless
// `jobOpen` stops holding first. Started on the dispatcher, so a job that goes away takes the wait with it:
// an assistant asleep, still escorting or not yet hired when its job came up takes the job once it can.
eng::Routine DispatchWhenReady(eng::Ref<PrisonerEscort> assistant, std::function<bool()> ready,
                               std::function<bool()> jobOpen);

}  // namespace game
