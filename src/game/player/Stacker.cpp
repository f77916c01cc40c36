/*
 * Lays out the collector's children as a grid of columns, rows and layers, where an item's child
 * index decides its slot. Receiving an item parents it to the collector and then runs SetUpStacker
 * over the whole stack, which sends misplaced items jumping to their slots and passes over those
 * in flight or wobbling. When a jump lands, it can hand the item over to its Wobblinger, and from
 * then on the layout leaves that item alone while the component is enabled. Fill, ClearAdded and
 * ClearAll manage test items and emptying.
 */
#include "game/player/Stacker.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/render/MeshRenderer.h"
#include "engine/tween/Tween.h"
#include "game/core/GameController.h"
#include "game/player/Wobblinger.h"

namespace game {
namespace {

// A count of 0 switches its axis off instead of dividing by it.
int Div(int a, int b) {
    return b == 0 ? 0 : a / b;
}

bool Differs(const eng::Vec3& a, const eng::Vec3& b) {
    const eng::Vec3 d = a - b;
    // Compares squared length, so offsets under about 0.00001 count as equal and rounding does not
    // set a resting item moving again.
    return glm::dot(d, d) >= 1e-10f;
}

}  // namespace

void Stacker::OnStart() {
    if (haveWobblinger && collector && GameController::instance &&
        GameController::instance->wobbleStackersCollector)
        collector->SetParent(GameController::instance->wobbleStackersCollector.get(), true);
    SetUpStacker(true, enableWobblingOnStart);
}

void Stacker::ReceiveItem(eng::Transform& item, bool enableWobbling) {
    if (!collector) return;
    // Parenting comes before the layout pass, so the new item is among the children and gets a
    // slot of its own.
    item.SetParent(collector.get(), true);
    SetUpStacker(true, enableWobbling);
}

eng::Transform* Stacker::GetLastObjectTrans() const {
    if (!collector || collector->childCount() == 0) return nullptr;
    return collector->GetChild(collector->childCount() - 1);
}

// Fills columns first, then rows, then layers. With 2 rows of 3, index 7 gives column 7 % 3 = 1,
// row (7 / 3) % 2 = 0 and layer 7 / 6 = 1. With a column count of 0 the items form a single line
// along x. Heights also include half of scaleValue.y.
eng::Vec3 Stacker::LayoutOffset(int i) const {
    const int R = maxCountOf_Row, C = maxCountOf_Col;
    const int column = C == 0 ? i : i % C;
    const int row = (R == 0 || C == 0) ? 0 : (i / C) % R;
    const int layer = Div(i, R * C);
    return {static_cast<float>(xDir * column) * distanceEachBox,
            static_cast<float>(yDir * layer) * distance_Y + static_cast<float>(yDir) * scaleValue.y * 0.5f,
            static_cast<float>(zDir * row) * distanceEachBox};
}

// With 2 rows of 3, index 2 is on layer 0 and jumps 0.5, index 7 is on layer 1 and jumps 1, and
// higher layers stay capped at 1.
float Stacker::JumpHeight(int index) const {
    // Half a unit onto the first layer (the stack below is shorter than one full layer), one unit above it.
    return std::min(0.5f * static_cast<float>(Div(index, maxCountOf_Row * maxCountOf_Col) + 1), 1.0f);
}

eng::Vec3 Stacker::RandomTurn() {
    if (!randomRotation) return eng::Vec3(0);
    eng::Vec3 axis = eng::math::kRight;
    if (rotationAxis == RotationAxisType::y) axis = eng::math::kUp;
    if (rotationAxis == RotationAxisType::z) axis = eng::math::kForward;
    return axis * static_cast<float>(world().random().Range(minRotation, maxRotation));
}

void Stacker::SetUpStacker(bool withTweening, bool enableWobbling) {
    if (!collector) return;
    const std::vector<eng::Transform*> items = collector->children();
    const int n = static_cast<int>(items.size());
    // The world point that slot offsets are added to for a jump; the instant branch below uses the
    // offsets as local positions instead.
    const eng::Vec3 landing = tempCollector ? tempCollector->position() : collector->position();
    for (int i = 0; i < n; ++i) {
        eng::Transform& item = *items[static_cast<std::size_t>(i)];
        // Flying and wobbling items are left alone.
        if (eng::Tween::IsTweening(item)) continue;
        if (auto* w = item.object().GetComponent<Wobblinger>(); w && w->enabled()) continue;

        const eng::Vec3 turn = RandomTurn();
        const eng::Vec3 place = LayoutOffset(i);
        if (!withTweening) {
            item.SetLocalPosition(place);
            item.SetLocalEulerAngles(turn);
            item.SetLocalScale(scaleValue);
            continue;
        }
        if (Differs(item.localPosition(), place)) {
            // The callback works on copies and refs instead of the stacker itself, so it does not
            // depend on the stacker still being there at landing.
            eng::Ref<eng::Object> landed(item.object());
            eng::Ref<eng::Transform> follow = followStartPoint;
            const float step = distance_Y;
            eng::Tween::Jump(item, landing + place, JumpHeight(i), 1, receiveTime)
                .OnComplete([landed, follow, step, enableWobbling] {
                    if (!enableWobbling || !landed) return;
                    if (auto* w = landed->GetComponent<Wobblinger>()) {
                        w->SetEnabled(true);
                        w->SetUpWobblinger(follow.get(), step);
                    }
                });
            // Tied to the jump, so items already in place are not given a new random turn on each
            // pass.
            eng::Tween::LocalRotate(item, turn, receiveTime);
        }
        if (Differs(item.localScale(), scaleValue)) eng::Tween::Scale(item, scaleValue, receiveTime);
    }
}

void Stacker::Fill() {
    if (!collector) return;
    // Dropping dead refs first lets the loop replace them: with a target of 5 and 2 of 5
    // destroyed, it makes 2 more. New items are only parented here; placing them takes a
    // SetUpStacker pass.
    std::erase_if(testSpawnedObjectsList, [](const eng::Ref<eng::Object>& o) { return !o; });
    while (static_cast<int>(testSpawnedObjectsList.size()) < testObjectsCount) {
        eng::Object* made = nullptr;
        if (testObjectPrefab) {
            made = &world().Instantiate(*testObjectPrefab, &collector->object());
        } else {
            made = &world().CreateObject("Test Item", &collector->object());
            made->AddComponent<eng::MeshRenderer>().mesh = testObjectType;
        }
        testSpawnedObjectsList.emplace_back(*made);
    }
}

void Stacker::ClearAdded() {
    for (auto& o : testSpawnedObjectsList)
        if (o) {
            o->transform().SetParent(nullptr, true);  // off the stack at once; deleted at the purge
            world().Destroy(*o);
        }
    testSpawnedObjectsList.clear();
}

void Stacker::ClearAll() {
    if (collector) {
        // A copy of the child list, because detaching items while walking the live one would
        // disturb the loop. Unlike ClearAdded, this removes everything under the collector,
        // picked-up goods included.
        const std::vector<eng::Transform*> items = collector->children();
        for (eng::Transform* item : items) {
            item->SetParent(nullptr, true);
            world().Destroy(item->object());
        }
    }
    testSpawnedObjectsList.clear();
}

}  // namespace game
