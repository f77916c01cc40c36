#pragma once
// Every key the game saves: this table is the format of the saved state. Per-object keys are the scene
// object's name followed directly by a suffix, so objects that persist need distinct names.
#include <string>

namespace game::SavedKeys {

inline constexpr const char* kMoney = "moneyCount";                       // int
inline constexpr const char* kTutorialIndex = "activeTutorialIndex";      // int
inline constexpr const char* kUnlockLevelIndex = "unlockLevelIndex";      // int, never written
inline constexpr const char* kMoneyCountExchange = "MoneyCountExchange";  // int
inline constexpr const char* kReachedTrainShow = "ReachedTrainShow";      // bool
inline constexpr const char* kAchama = "achama";                          // bool
inline constexpr const char* kReachedDonut = "ReachedDonut";              // bool
inline constexpr const char* kExchangeBuilding = "ExchangeBuilding";      // bool
inline constexpr const char* kReachedPoliceCar2 = "ReachedPoliceCar2";    // bool
// The mutes and the vibration switch are not saved: each run starts with sound and vibration on.

inline std::string Resource(const std::string& resourceName) {
    return resourceName;
}  // int
inline std::string Upgrade(const std::string& upgradeName) {
    return upgradeName + "upgradeIndex";
}  // int
inline std::string ConstructionUnlocked(const std::string& parentName) {
    return parentName + "unlocked";
}  // bool
inline std::string ConstructionPaid(const std::string& parentName) {  // int
    return parentName + "constructionHaveItems";
}
inline std::string MoneyPile(const std::string& pileName) {
    return pileName;
}  // int
inline std::string MoneyInBuyer(const std::string& laneName, const std::string& buyerName) {  // int
    return laneName + "_" + buyerName + "_moneyInBuyer";
}
inline std::string Ceo(const std::string& ceoName) {
    return "CEO_" + ceoName;
}  // bool

}  // namespace game::SavedKeys
