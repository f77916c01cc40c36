#pragma once
// A pile of carried items laid out in a grid, layer on layer. The children of `collector`, in order, are
// the stack from bottom to top; new items jump onto it, and with wobbling they trail the carrier.
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Math.h"
#include "engine/render/RenderFrame.h"

namespace game {

class Stacker : public eng::Behaviour<Stacker> {
public:
    enum class RotationAxisType { x = 0, y = 1, z = 2 };

    eng::Ref<eng::Transform> collector;         // parent of the items
    eng::Ref<eng::Transform> tempCollector;     // a flying item lands at its position plus the layout offset
    eng::Ref<eng::Transform> followStartPoint;  // what wobbling items follow
    bool haveWobblinger =
        false;  // at start the collector moves to the scene's wobble container to trail freely
    bool enableWobblingOnStart = false;
    float receiveTime = 0.0f;  // seconds of an item's jump, turn and scale
    int maxCountOf_Row = 0;    // 0 switches the row axis off
    int maxCountOf_Col = 0;    // 0 switches the column axis off
    float distanceEachBox = 0.0f;
    float distance_Y = 0.0f;  // height of one layer
    int xDir = 0;             // direction multipliers of the column, layer and row axes
    int yDir = 0;
    int zDir = 0;
    eng::Vec3 scaleValue{0};
    bool randomRotation = false;
    RotationAxisType rotationAxis = RotationAxisType::x;
    int minRotation = 0;  // inclusive, degrees
    int maxRotation = 0;  // exclusive
    // Editor tools.
    int testObjectsCount = 0;
    eng::Ref<eng::Object> testObjectPrefab;
    eng::MeshKind testObjectType = eng::MeshKind::Cube;
    std::vector<eng::Ref<eng::Object>> testSpawnedObjectsList;

    // Makes the item the new top and lays the stack out with tweens.
    void ReceiveItem(eng::Transform& item, bool enableWobbling);
    // The top item (nullptr on an empty stack); it stays on the stack until the caller re-parents it.
    eng::Transform* GetLastObjectTrans() const;
    int count() const { return collector ? collector->childCount() : 0; }
    void SetUpStacker(bool withTweening, bool enableWobbling);

    // The layout offset of item `index`, local to `collector`, and the height of its jump there.
    eng::Vec3 LayoutOffset(int index) const;
    float JumpHeight(int index) const;

    void Fill();
    void Test() { SetUpStacker(false, false); }
    void ClearAdded();
    void ClearAll();

    void OnStart() override;
    std::string_view TypeName() const override { return "Stacker"; }

private:
    eng::Vec3 RandomTurn();
};

}  // namespace game
