#pragma once
// The base of the boxes that shape the navigation mesh. Turning one on or off marks the mesh out of date;
// a marker that is moved needs NavMeshSystem::MarkDirty.
#include "engine/core/Component.h"
#include "engine/math/Math.h"
#include "engine/nav/NavMesh.h"

namespace eng {

class NavMarker : public Component {
public:
    Vec3 center{0};  // in the object's space, like a box collider's
    Vec3 size{1};

    // The box in world space: the object's solid box collider when it has one, otherwise center and size.
    NavBox WorldBox() const;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace eng
