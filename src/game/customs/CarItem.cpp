/*
 * Sets up one cargo slot at start: it finds the owning car, takes child 0 as contraband and child
 * 1 as goods, and shows one model from the side its item type names. The type must be settled
 * before OnStart runs, since nothing here rereads it later. FillBySmugglerRule is one way to set
 * it for a whole row of slots.
 */
#include "game/customs/CarItem.h"

#include "engine/core/World.h"
#include "game/customs/Car.h"
#include "game/customs/Customs.h"

namespace game {

void CarItem::OnStart() {
    const eng::Object* parent = gameObject().parentObject();
    if (Car* owner = parent ? parent->GetComponentInParent<Car>() : nullptr) car = eng::Ref<Car>(owner);
    if (eng::Object* bad = gameObject().Child(0)) badItems = eng::Ref<eng::Object>(bad);
    if (eng::Object* good = gameObject().Child(1)) goodItems = eng::Ref<eng::Object>(good);
    eng::Random& random = world().random();

    if (itemType == ItemType::Good) {
        if (goodItems) {
            goodItems->SetActive(true);
            // The last model is never chosen.
            const int n = goodItems->childCount();
            // The upper bound is exclusive: with four goods models the draw gives 0, 1 or 2.
            if (eng::Object* model = n > 0 ? goodItems->Child(random.Range(0, n - 1)) : nullptr)
                shownItem = eng::Ref<eng::Object>(model);
        }
    } else {
        if (badItems) badItems->SetActive(true);
        // A car of a level 2 lane gets 3 here, so the draw below picks among children 3, 4 and 5.
        const int first = ContrabandGroup();
        if (first >= 0 && badItems)
            if (eng::Object* model = badItems->Child(first + random.Range(0, 3)))
                shownItem = eng::Ref<eng::Object>(model);
    }
    if (shownItem) shownItem->SetActive(true);
}

void CarItem::FillBySmugglerRule(const std::vector<eng::Ref<CarItem>>& slots, eng::Random& random) {
    const int k = random.Range(0, 3);
    for (std::size_t i = 0; i < slots.size(); ++i) {
        // This forced slot guarantees a smuggler some contraband however the coins fall, provided
        // that slot exists.
        if (static_cast<int>(i) == k) {
            if (slots[i]) slots[i]->itemType = ItemType::Bad;
            continue;
        }
        const ItemType drawn = random.Range(0, 2) == 0 ? ItemType::Bad : ItemType::Good;
        if (slots[i]) slots[i]->itemType = drawn;
    }
}

int CarItem::ContrabandGroup() const {
    if (forCar) {
        const int level = car && car->myCustom ? car->myCustom->customLevel : 0;
        if (level == 1) return 0;
        if (level == 2) return 3;
        return -1;  // other levels show the model the scene assigned
    }
    if (forTrain) return 6;
    if (forShip) return 9;
    return -1;
}

}  // namespace game
