/*
 * Suspends until the assistant can take the job, then sends it to its own trigger point.
 */
#include "game/police/PrisonerEscort.h"

namespace game {

eng::Routine DispatchWhenReady(eng::Ref<PrisonerEscort> assistant, std::function<bool()> ready,
                               std::function<bool()> jobOpen) {
    auto readyOrGone = eng::WaitUntil([&] { return !assistant || !jobOpen() || ready(); });
    co_await readyOrGone;
    // The wait also ends when the assistant or job is gone, so both are tested again.
    if (!assistant || !jobOpen() || !assistant->myTrigger) co_return;
    assistant->GoToMyTrigger(assistant->myTrigger->position());
}

}  // namespace game
