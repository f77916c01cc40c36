/*
 * Each update polls the save store's status, times how long writes have been pending and turns the
 * result into a line of text. Show then passes that text to the label and shows the plate only
 * when the text is not empty.
 */
#include "game/feedback/SaveNotice.h"

#include "engine/core/World.h"

namespace game {

std::string SaveNotice::Message(eng::SaveStatus status) {
    switch (status) {
        case eng::SaveStatus::Saving:
            return "";
        case eng::SaveStatus::Pending:
            return "Not saved yet: the save file is busy";
        case eng::SaveStatus::ReadOnly:
            return "Progress not saved: the save file is read-only";
        case eng::SaveStatus::Locked:
            return "Progress not saved: another app has the save file";
        case eng::SaveStatus::MemoryOnly:
            return "Progress not saved: no save file could be used";
    }
    return "";
}

void SaveNotice::OnStart() {
    Show("");
}

void SaveNotice::OnUpdate() {
    const eng::SaveStatus status = eng::PreferenceStore::Current().saveStatus();
    // Real time: a paused game still has writes waiting.
    pendingFor_ = status == eng::SaveStatus::Pending ? pendingFor_ + world().realDeltaTime() : 0.0;
    // With pendingSeconds at 2, a wait of 1.9 s stays blank and 2.0 s brings the line up.
    Show(status == eng::SaveStatus::Pending && pendingFor_ < pendingSeconds ? "" : Message(status));
}

void SaveNotice::Show(const std::string& text) {
    // The plate's state is compared too, so one switched elsewhere is corrected.
    if (text == shown_ && plate && plate->activeSelf() == !text.empty()) return;
    shown_ = text;
    if (label) label->text = text;
    if (plate) plate->SetActive(!text.empty());
}

}  // namespace game
