// A small lasting line at the foot of the screen while the game's progress is not being saved: the save file
// is read-only, another program keeps it locked, no file could be used, or writes have waited a while for
// the file. It stays as long as that holds, so the player knows before quitting that progress would be lost.
#pragma once
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/save/PreferenceStore.h"
#include "engine/ui/Text.h"

namespace game {

class SaveNotice : public eng::Behaviour<SaveNotice> {
public:
    eng::Ref<eng::Object> plate;  // shown while there is something to say
    eng::Ref<eng::Text> label;
    // Writes held up for a moment (a backup reading the file) are not worth a word.
    float pendingSeconds = 2.0f;

    // What the line says for a status; empty while progress is being saved.
    static std::string Message(eng::SaveStatus status);
    const std::string& shown() const { return shown_; }

    void OnStart() override;
    void OnUpdate() override;
    std::string_view TypeName() const override { return "SaveNotice"; }

private:
    void Show(const std::string& text);

    double pendingFor_ = 0;
    std::string shown_;
};

}  // namespace game
