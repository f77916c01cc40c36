#pragma once
// A pad (tagged "Construction") that the player pays carried money into, bit by bit, until it turns into the
// object it builds. The paid amount and the unlocked flag are saved under the parent object's name, so a
// half-paid construction stays half-paid and a built one comes back built, without its effects.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Image;
class Text;
}  // namespace eng

namespace game {

class Construction : public eng::Behaviour<Construction> {
public:
    bool makePunchOnBuilt = false;
    bool makeCameraShake = false;
    eng::Ref<eng::Transform> itemReceivePoint;  // where the flying money lands
    eng::Ref<eng::Object> builtObjectScript;    // the working part, shown on completion
    eng::Ref<eng::Object> builtObject;          // the model, hidden at start and shown on completion
    eng::Ref<eng::Object> hologram;             // a ghost of what will be built
    bool removeHolo = false;                    // the ghost shows only while the player stands on the pad
    std::vector<eng::Ref<eng::Object>> unhideObjectsListAfterBuilt;
    std::vector<eng::Ref<eng::Object>> hideObjectsListAfterBuilt;  // shrunk away on completion
    bool kickPlayerOnBuilt = false;
    eng::Ref<eng::Transform> playerKickPosition;
    eng::Ref<eng::Transform> UIBox;  // the price box, scaled up while the player stands on the pad
    eng::Ref<eng::Object> priceBoxObj;
    eng::Ref<eng::Object> lockBoxObj;
    eng::Ref<eng::Image> priceFiller;  // the paid share, 0 to 1
    int constructionPrice = 0;
    int constructionHaveItems = 0;  // paid so far
    eng::Ref<eng::Text> priceTxt;   // the amount still to pay
    bool needsUnlock = false;
    bool unlocked = false;
    int unlockLevelIndex = 0;
    eng::Ref<eng::Text> unlockTxt;  // "Lvl. N"

    void OnTriggerEnterConstruction();
    void OnTriggerExitConstruction();
    // Pays up to `value` from the player's money, never more than is left to pay. The bundles that fly are
    // only a picture: the amount is booked and saved at once. The spawn point is not used (they start above
    // the player).
    void AddMoneyToConstruction(int value, eng::Transform* moneySpawnPoint = nullptr);
    void CheckSaves();
    void CheckOnUnlock();
    void ScaleUpUiBox();
    void ScaleDownUiBox();

    // The paid share the filler shows: a free construction counts as fully paid.
    float PaidFraction() const;
    bool built() const { return built_; }

    void OnStart() override;
    std::string_view TypeName() const override { return "Construction"; }

private:
    // The parent object's name: the prefix of the saved keys.
    std::string SaveName() const;
    void UpdatePriceDisplay();
    void CheckOnFinish(bool restoring);
    eng::Routine CheckOnFinishRoutine();

    eng::RoutineHandle checkOnFinishCoroutine;
    bool built_ = false;
};

}  // namespace game
