#pragma once
// One cargo slot: shows one model from its goods or, as contraband, from a group of three chosen by the
// slot's owner (a car by its lane's level, a train passenger, a ship container). Child 0 holds the
// contraband models, child 1 the goods.
#include <cstdint>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace eng {
class Random;
}

namespace game {

class Car;

enum class ItemType : std::int32_t { Bad = 0, Good = 1 };

class CarItem : public eng::Behaviour<CarItem> {
public:
    eng::Ref<Car> car;  // empty for the slots of trains and ships
    bool forCar = true;
    bool forTrain = false;
    bool forShip = false;
    ItemType itemType = ItemType::Good;  // the car's status roll overwrites it
    eng::Ref<eng::Object> goodItems;
    eng::Ref<eng::Object> badItems;
    eng::Ref<eng::Object> shownItem;  // has a renderer and a ScanControl
    float jumpPower = 0.5f;
    float jumpDuration = 0.5f;

    void SetItemType(ItemType typeToSet) { itemType = typeToSet; }
    // A smuggler's cargo: slot k (drawn from the first three) carries contraband, every other slot is
    // contraband or goods by a fresh coin each.
    static void FillBySmugglerRule(const std::vector<eng::Ref<CarItem>>& slots, eng::Random& random);
    ItemType GetItemType() const { return itemType; }

    void OnStart() override;
    std::string_view TypeName() const override { return "CarItem"; }

private:
    // The first child of the contraband group the slot's owner uses, or -1 to keep the scene's model.
    int ContrabandGroup() const;
};

}  // namespace game
