#pragma once
// A single-tile navigation mesh built from boxes (walkable on their top faces, carved by obstacle boxes),
// with the three queries agents need: the nearest walkable point, the shortest polygon corridor and the
// straight path through it. Plain Recast/Detour work; it knows nothing about scene objects.
#include <DetourNavMesh.h>

#include <memory>
#include <vector>

#include "engine/math/Math.h"

class dtNavMeshQuery;
class dtQueryFilter;

namespace eng {

using NavPolyRef = dtPolyRef;

// A box in world space by its eight corners: corner i is on the box's +x side when bit 0 is set, +y bit 1,
// +z bit 2. Rotated and scaled boxes keep this layout.
struct NavBox {
    Vec3 corners[8];

    static NavBox FromLocal(const Mat4& localToWorld, const Vec3& center, const Vec3& size);
    Vec3 center() const;
    // Whether `p` is inside the box grown by `margin` on every side (the box's own axes).
    bool Contains(const Vec3& p, float margin = 0) const;
};

struct NavBuildSettings {
    float cellSize = 0.25f;
    float cellHeight = 0.1f;
    float agentRadius = 0.4f;
    float agentHeight = 2.0f;
    float agentMaxClimb = 0.4f;
    float agentMaxSlope = 45.0f;  // degrees; steeper top faces are not walkable
    int maxCells =
        4'000'000;  // a larger ground is built with coarser cells rather than running out of memory
};

class NavMesh {
public:
    NavMesh();
    ~NavMesh();
    NavMesh(const NavMesh&) = delete;
    NavMesh& operator=(const NavMesh&) = delete;

    // Replaces the mesh. False (and an empty mesh) when nothing walkable is left after carving.
    bool Build(const std::vector<NavBox>& walkables, const std::vector<NavBox>& obstacles,
               const NavBuildSettings& settings);
    void Clear();
    bool empty() const { return query_ == nullptr; }
    int polygonCount() const { return polygons_; }

    // The walkable point nearest to `p`, however far away, and the polygon it lies on.
    bool Nearest(const Vec3& p, Vec3& point, NavPolyRef& polygon) const;
    // The shortest chain of polygons from `start` to `end`. When `end` cannot be reached the chain ends at
    // the reachable polygon nearest to it.
    bool FindCorridor(NavPolyRef start, const Vec3& startPos, NavPolyRef end, const Vec3& endPos,
                      std::vector<NavPolyRef>& corridor) const;
    // The straight path through `corridor`, with a point at every polygon crossing, so that the segment from
    // points[i] to points[i + 1] lies on segmentPolygons[i]. The end is clamped onto the corridor's last
    // polygon.
    bool StraightPath(const Vec3& start, const Vec3& end, const std::vector<NavPolyRef>& corridor,
                      std::vector<Vec3>& points, std::vector<NavPolyRef>& segmentPolygons) const;

private:
    struct TopFace {
        Vec3 corners[4];  // in order round the face
        Vec3 normal;
    };
    // Voxels round heights to the cell height: walkable points are put back onto the exact top face below
    // them.
    float SurfaceHeight(const Vec3& p) const;

    struct MeshDeleter {
        void operator()(dtNavMesh* mesh) const;
    };
    struct QueryDeleter {
        void operator()(dtNavMeshQuery* query) const;
    };
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh_;
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query_;
    std::unique_ptr<dtQueryFilter> filter_;
    std::vector<TopFace> tops_;
    float heightTolerance_ = 0;
    Vec3 boundsMin_{0}, boundsMax_{0};
    int polygons_ = 0;
};

}  // namespace eng
