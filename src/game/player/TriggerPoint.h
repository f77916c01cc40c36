#pragma once
// A pad on the floor (tagged "TriggerPoint") whose main action runs once the player has stood on it for
// `delayOnTriggerPreparing` seconds; a fill image shows the wait, and stepping off early cancels.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/SceneAction.h"

namespace eng {
class Image;
}

namespace game {

class TriggerPoint : public eng::Behaviour<TriggerPoint> {
public:
    float delayOnTriggerPreparing = 0.0f;                 // seconds of real time; 0 or less acts at once
    std::vector<int> playerIndexList;                     // the players this pad reacts to
    eng::SceneAction actionAfter_EnterOnTrigger;          // the player steps on and the wait starts
    eng::SceneAction actionAfter_StopOnTrigger;           // the wait completed: the pad's main action
    eng::SceneAction actionAfter_CancelPreparingTrigger;  // left before the wait completed
    eng::SceneAction actionAfter_LeaveTrigger;            // left after it completed
    eng::Ref<eng::Image> fillerImg;

    void TriggerEnter(int _playerIndex);
    void TriggerExit(int _playerIndex);
    // Whether a wait is under way (its handle is set).
    bool preparing() const { return startPreparingCoroutine.state() != nullptr; }

    std::string_view TypeName() const override { return "TriggerPoint"; }

private:
    bool Accepts(int playerIndex) const;
    eng::Routine StartPreparing();
    void SetFill(float amount);

    // Set while the wait runs, cleared when it completes or is cancelled. A pad hidden mid-wait keeps it set
    // (its routine stops with it), so the next enter is ignored until one leave has cleared it.
    eng::RoutineHandle startPreparingCoroutine;
};

}  // namespace game
