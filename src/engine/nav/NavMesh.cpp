/*
 * Turns boxes into a Detour navigation mesh and answers path queries on it. Build lays walkable
 * boxes and then obstacles into a Recast height field, filters and erodes it, traces the rest into
 * polygons and hands those to Detour. It also keeps the exact top faces of the walkable boxes,
 * since mesh heights are only as fine as the cells; SurfaceHeight uses them to correct the points
 * from Nearest and StraightPath. FindCorridor takes a polygon at each end, as Nearest gives, and
 * StraightPath turns its corridor into points. Without a successful Build the queries return
 * false.
 */
#include "engine/nav/NavMesh.h"

#include <DetourNavMeshBuilder.h>
#include <DetourNavMeshQuery.h>
#include <Recast.h>

#include <algorithm>
#include <cmath>
#include <glm/gtc/type_ptr.hpp>
#include <limits>
#include <string>

#include "engine/core/Debug.h"

namespace eng {
namespace {

// Build puts this flag on the polygons and the query filter asks for it; the two must agree or no
// polygon is ever found.
constexpr unsigned short kWalkFlag = 1;
// A longer route is cut off at this many polygons and then ends short of its goal.
constexpr int kMaxCorridor = 1024;

// The four corners of the face of a box on side `side` of axis `axis`, in order round the face.
void FaceCorners(int axis, int side, int out[4]) {
    // Corner numbers are bit sets: bit 0 is +x, bit 1 is +y, bit 2 is +z, as NavBox::FromLocal
    // lays them out. For axis 0, side 1 this gives 1, 3, 7, 5, the corners with bit 0 set. Entries
    // 0 and 2 are diagonal, so callers take their midpoint as the face centre.
    const int b = 1 << ((axis + 1) % 3), c = 1 << ((axis + 2) % 3), a = side ? 1 << axis : 0;
    out[0] = a;
    out[1] = a | b;
    out[2] = a | b | c;
    out[3] = a | c;
}

// One deleter with an overload per Recast type, so each early return in Build frees what it has
// allocated.
struct RecastFree {
    void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
    void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
    void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
    void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
    void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};
template <class T>
using RecastPtr = std::unique_ptr<T, RecastFree>;

// The face of a box whose outward direction points most upward; returns how upward (the normal's y).
float UpwardFace(const NavBox& box, Vec3 corners[4], Vec3& normal) {
    // Lower than any normal's y, so the first face with a usable direction is taken. On a tie the
    // earlier face stays.
    float best = -2;
    const Vec3 mid = box.center();
    for (int axis = 0; axis < 3; ++axis)
        for (int side = 0; side < 2; ++side) {
            int f[4];
            FaceCorners(axis, side, f);
            const Vec3 out = (box.corners[f[0]] + box.corners[f[2]]) * 0.5f - mid;
            const float len = glm::length(out);
            // A flat box has faces whose centre is the box centre; they have no outward direction
            // and are passed over.
            if (len < 1e-6f || out.y / len <= best) continue;
            best = out.y / len;
            for (int k = 0; k < 4; ++k) corners[k] = box.corners[f[k]];
            normal = out / len;
        }
    return best;
}

// The box seen from above: the convex hull of its corners on the x-z plane, counter-clockwise.
std::vector<Vec2> Footprint(const NavBox& box) {
    std::vector<Vec2> pts;
    for (const Vec3& c : box.corners) pts.emplace_back(c.x, c.z);
    // The hull walk needs the points in order of x, then z (held in y).
    std::sort(pts.begin(), pts.end(),
              [](const Vec2& a, const Vec2& b) { return a.x < b.x || (a.x == b.x && a.y < b.y); });
    auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
        return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
    };
    std::vector<Vec2> hull(pts.size() * 2);
    std::size_t k = 0;
    // First the lower chain. A point is dropped when the turn through it is not strictly to the
    // left, which also removes straight-line points and duplicates: an upright box projects its 8
    // corners onto 4 places and leaves 4 hull points.
    for (std::size_t i = 0; i < pts.size(); ++i) {
        while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The upper chain runs back from the second-last point; `lower` stops it from popping the
    // finished lower chain.
    for (std::size_t i = pts.size() - 1, lower = k + 1; i-- > 0;) {
        while (k >= lower && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
        hull[k++] = pts[i];
    }
    // The walk ends on the point it began with, so the last entry is a repeat.
    hull.resize(k > 1 ? k - 1 : k);
    return hull;
}

// Triangles of a set of boxes; only the top faces of walkable boxes are marked walkable.
struct TriangleSoup {
    std::vector<float> verts;
    std::vector<int> tris;
    std::vector<unsigned char> areas;

    void AddBox(const NavBox& box, bool walkable, float minUp) {
        // The boxes share one vertex list, so this box's corner numbers are shifted by the
        // vertices already there.
        const int base = static_cast<int>(verts.size() / 3);
        for (const Vec3& c : box.corners) verts.insert(verts.end(), {c.x, c.y, c.z});
        const Vec3 mid = box.center();
        for (int axis = 0; axis < 3; ++axis)
            for (int side = 0; side < 2; ++side) {
                int f[4];
                FaceCorners(axis, side, f);
                const Vec3 faceMid = (box.corners[f[0]] + box.corners[f[2]]) * 0.5f;
                const Vec3 out = faceMid - mid;
                const float len = glm::length(out);
                // Under walkable ground the column fill stands in for the bottom face: a large ground is a
                // lot of cells.
                if (walkable && len > 1e-6f && out.y / len < -0.5f) continue;
                // A face counts as ground when its normal's y reaches the cosine of the steepest
                // slope: for 45 degrees, about 0.707.
                const bool up = walkable && len > 1e-6f && out.y / len >= minUp;
                const unsigned char area = up ? RC_WALKABLE_AREA : RC_NULL_AREA;
                // Two triangles split the face along the diagonal f[0] to f[2]. Opposite faces
                // wind differently relative to the outside, which does no harm: walkability comes
                // from `areas`, one entry per triangle, and not from the winding.
                tris.insert(tris.end(),
                            {base + f[0], base + f[1], base + f[2], base + f[0], base + f[2], base + f[3]});
                areas.insert(areas.end(), {area, area});
            }
    }
};

// Triangles only give a box's surfaces. This fills the columns whose centres lie under the box with one
// solid, unwalkable span from `bottom` to `top`, so the ground inside a wide building is covered, not left
// walkable.
bool FillColumns(rcContext& ctx, rcHeightfield& hf, const NavBox& box, float bottom, float top,
                 int mergeThreshold) {
    const float by = hf.bmax[1] - hf.bmin[1];
    float lo = bottom - hf.bmin[1], hi = top - hf.bmin[1];
    // A box outside the field's height range, or thinner than one cell, needs no fill. That is
    // success; false is kept for a span that could not be added.
    if (hi < 0 || lo > by || hi - lo < hf.ch) return true;
    lo = std::max(lo, 0.0f);
    hi = std::min(hi, by);
    // Heights become whole cells, rounded outwards, at least one cell thick: with ch 0.2, lo 0.25
    // and hi 0.9 give cells 1 to 5.
    const int smin = std::clamp(static_cast<int>(std::floor(lo / hf.ch)), 0, RC_SPAN_MAX_HEIGHT);
    const int smax = std::clamp(static_cast<int>(std::ceil(hi / hf.ch)), smin + 1, RC_SPAN_MAX_HEIGHT);
    const std::vector<Vec2> hull = Footprint(box);
    // A box seen edge-on has no area from above, so no column lies under it.
    if (hull.size() < 3) return true;
    Vec2 lowest = hull[0], highest = hull[0];
    for (const Vec2& p : hull) {
        lowest = glm::min(lowest, p);
        highest = glm::max(highest, p);
    }
    // The hull's bounding rectangle in cells, clipped to the grid, since obstacles may reach
    // beyond the walkable ground that set its size.
    const int x0 = std::max(0, static_cast<int>(std::floor((lowest.x - hf.bmin[0]) / hf.cs)));
    const int x1 = std::min(hf.width - 1, static_cast<int>(std::floor((highest.x - hf.bmin[0]) / hf.cs)));
    const int z0 = std::max(0, static_cast<int>(std::floor((lowest.y - hf.bmin[2]) / hf.cs)));
    const int z1 = std::min(hf.height - 1, static_cast<int>(std::floor((highest.y - hf.bmin[2]) / hf.cs)));
    for (int z = z0; z <= z1; ++z)
        for (int x = x0; x <= x1; ++x) {
            const Vec2 c(hf.bmin[0] + (x + 0.5f) * hf.cs, hf.bmin[2] + (z + 0.5f) * hf.cs);
            bool inside = true;
            for (std::size_t i = 0; i < hull.size() && inside; ++i) {
                const Vec2& a = hull[i];
                const Vec2& b = hull[(i + 1) % hull.size()];
                // The hull runs counter-clockwise, so an inside point is to the left of each edge;
                // a centre exactly on an edge counts as inside.
                inside = (b.x - a.x) * (c.y - a.y) - (b.y - a.y) * (c.x - a.x) >= 0;
            }
            if (inside && !rcAddSpan(&ctx, hf, x, z, static_cast<unsigned short>(smin),
                                     static_cast<unsigned short>(smax), RC_NULL_AREA, mergeThreshold))
                return false;
        }
    return true;
}

float LowestY(const NavBox& box) {
    float y = box.corners[0].y;
    for (const Vec3& c : box.corners) y = std::min(y, c.y);
    return y;
}

float HighestY(const NavBox& box) {
    float y = box.corners[0].y;
    for (const Vec3& c : box.corners) y = std::max(y, c.y);
    return y;
}

}  // namespace

// --- boxes ---

NavBox NavBox::FromLocal(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
    NavBox box;
    const Vec3 half = size * 0.5f;
    for (int i = 0; i < 8; ++i) {
        // The bits of i pick the signs: i = 5 is +x, -y, +z. FaceCorners, center and Contains rely
        // on this numbering.
        const Vec3 local =
            center + Vec3(i & 1 ? half.x : -half.x, i & 2 ? half.y : -half.y, i & 4 ? half.z : -half.z);
        box.corners[i] = Vec3(localToWorld * Vec4(local, 1));
    }
    return box;
}

Vec3 NavBox::center() const {
    // Corners 0 and 7 differ in all three bits, so they are opposite ends of a diagonal, and its
    // midpoint stays the centre however the box is turned or scaled.
    return (corners[0] + corners[7]) * 0.5f;
}

bool NavBox::Contains(const Vec3& p, float margin) const {
    const Vec3 d = p - center();
    // Corners 1, 2 and 4 each differ from corner 0 in one bit, so these are the box's own axes in
    // world space, with scale in their lengths. A point is inside when its offset along each is
    // within half the length plus the margin: a 4 m edge with margin 0.5 allows 2.5 m from the
    // centre.
    const Vec3 edges[3] = {corners[1] - corners[0], corners[2] - corners[0], corners[4] - corners[0]};
    for (const Vec3& e : edges) {
        const float len = glm::length(e);
        if (len < 1e-6f) continue;  // a flat box: only its other axes bound it
        if (std::abs(glm::dot(d, e / len)) > len * 0.5f + margin) return false;
    }
    return true;
}

// --- mesh ---

void NavMesh::MeshDeleter::operator()(dtNavMesh* mesh) const {
    dtFreeNavMesh(mesh);
}
void NavMesh::QueryDeleter::operator()(dtNavMeshQuery* query) const {
    dtFreeNavMeshQuery(query);
}

NavMesh::NavMesh() : filter_(std::make_unique<dtQueryFilter>()) {
    filter_->setIncludeFlags(kWalkFlag);
    filter_->setExcludeFlags(0);
}
NavMesh::~NavMesh() = default;

void NavMesh::Clear() {
    // The query points into the mesh, so it goes first.
    query_.reset();
    mesh_.reset();
    tops_.clear();
    polygons_ = 0;
}

bool NavMesh::Build(const std::vector<NavBox>& walkables, const std::vector<NavBox>& obstacles,
                    const NavBuildSettings& s) {
    // The old mesh goes before anything can fail, and the members are filled only after the last
    // step that can, so a failed build leaves this object cleared and not half built.
    Clear();
    if (walkables.empty()) return false;

    // Only walkable boxes set the bounds; the parts of obstacles beyond them are clipped away.
    Vec3 bmin(std::numeric_limits<float>::max()), bmax(std::numeric_limits<float>::lowest());
    for (const NavBox& box : walkables)
        for (const Vec3& c : box.corners) {
            bmin = glm::min(bmin, c);
            bmax = glm::max(bmax, c);
        }
    // Room above the highest top for the clearance test, and a cell below the lowest bottom.
    bmax.y += s.agentHeight + s.cellHeight * 2;
    bmin.y -= s.cellHeight;

    float cs = s.cellSize;
    const float area = (bmax.x - bmin.x) * (bmax.z - bmin.z);
    // Cells grow until the ground fits the limit: 400 by 400 m at 0.1 m would be 16,000,000 cells,
    // and with maxCells at 1,000,000 the size becomes sqrt(0.16) = 0.4 m. A limit of zero or less
    // turns this off.
    if (s.maxCells > 0 && area / (cs * cs) > static_cast<float>(s.maxCells)) {
        cs = std::sqrt(area / static_cast<float>(s.maxCells));
        Debug::LogWarning("Navigation mesh: the walkable ground is large; built with cells of " +
                          std::to_string(cs) + " m");
    }
    const float ch = s.cellHeight;

    rcConfig cfg{};
    cfg.cs = cs;
    cfg.ch = ch;
    cfg.walkableSlopeAngle = s.agentMaxSlope;
    // Recast wants these in cells. Height and radius round up and climb rounds down, so the mesh
    // never promises more room than the agent has: height 2 at ch 0.3 is 7 cells, climb 0.5 is 1,
    // and radius 0.5 at cs 0.2 is 3.
    cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / ch));
    cfg.walkableClimb = static_cast<int>(std::floor(s.agentMaxClimb / ch));
    cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / cs));
    cfg.maxEdgeLen = static_cast<int>(12.0f / cs);
    cfg.maxSimplificationError = 1.3f;
    cfg.minRegionArea = 4;  // small pads stay walkable
    cfg.mergeRegionArea = 400;
    cfg.maxVertsPerPoly = 6;
    cfg.detailSampleDist = cs * 6;
    cfg.detailSampleMaxError = ch;
    rcVcopy(cfg.bmin, glm::value_ptr(bmin));
    rcVcopy(cfg.bmax, glm::value_ptr(bmax));
    rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);

    rcContext ctx(false);
    RecastPtr<rcHeightfield> solid(rcAllocHeightfield());
    if (!solid ||
        !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch)) {
        Debug::LogError("Navigation mesh: out of memory for the height field");
        return false;
    }
    const float minUp = std::cos(glm::radians(s.agentMaxSlope));
    // Walkable ground first, obstacles after: where spans overlap, the merged span takes the flag of the one
    // added later unless their tops meet, so an obstacle standing on the ground covers the ground under it.
    TriangleSoup ground, blocks;
    for (const NavBox& box : walkables) ground.AddBox(box, true, minUp);
    for (const NavBox& box : obstacles) blocks.AddBox(box, false, minUp);
    auto rasterise = [&](const TriangleSoup& soup) {
        // No triangles, as when there are no obstacles, counts as success.
        return soup.tris.empty() ||
               rcRasterizeTriangles(&ctx, soup.verts.data(), static_cast<int>(soup.verts.size() / 3),
                                    soup.tris.data(), soup.areas.data(), static_cast<int>(soup.areas.size()),
                                    *solid, cfg.walkableClimb);
    };
    bool rasterised = rasterise(ground);
    for (const NavBox& box : walkables) {
        // Solid up to the lowest corner of the top face, so the top keeps its own flag.
        Vec3 top[4], normal;
        UpwardFace(box, top, normal);
        // On a sloping top only the part below its lowest corner is filled; a fill up to the
        // highest corner would bury the walkable surface.
        const float topY = std::min({top[0].y, top[1].y, top[2].y, top[3].y});
        rasterised = rasterised && FillColumns(ctx, *solid, box, LowestY(box), topY, cfg.walkableClimb);
    }
    rasterised = rasterised && rasterise(blocks);
    // Obstacles fill to their highest corner, so a tilted one blocks its whole footprint over its
    // full height.
    for (const NavBox& box : obstacles)
        rasterised =
            rasterised && FillColumns(ctx, *solid, box, LowestY(box), HighestY(box), cfg.walkableClimb);
    if (!rasterised) {
        Debug::LogError("Navigation mesh: could not rasterise the boxes");
        return false;
    }
    // The order matters. The first filter can turn a span walkable when its top is within climb of
    // walkable ground just below it; the next two can still take it away for a ledge or too little
    // headroom.
    rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
    rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
    rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

    RecastPtr<rcCompactHeightfield> chf(rcAllocCompactHeightfield());
    if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
        return false;
    // The later steps read only the compact field, so this memory is released before they allocate
    // theirs.
    solid.reset();
    // Keeps the agent's radius clear of obstacles and edges.
    if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return false;
    // The region step grows from this distance field, which has to be measured after the erosion
    // has settled the areas.
    if (!rcBuildDistanceField(&ctx, *chf)) return false;
    if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea)) return false;

    RecastPtr<rcContourSet> contours(rcAllocContourSet());
    if (!contours || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *contours))
        return false;
    RecastPtr<rcPolyMesh> poly(rcAllocPolyMesh());
    if (!poly || !rcBuildPolyMesh(&ctx, *contours, cfg.maxVertsPerPoly, *poly)) return false;
    // Ground can vanish in the erosion: a pad 0.8 m wide has nothing left for an agent of radius
    // 0.5.
    if (poly->npolys == 0) return false;
    RecastPtr<rcPolyMeshDetail> detail(rcAllocPolyMeshDetail());
    if (!detail ||
        !rcBuildPolyMeshDetail(&ctx, *poly, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *detail))
        return false;
    // Recast leaves the flags at zero, which the query filter would reject.
    for (int i = 0; i < poly->npolys; ++i) poly->flags[i] = kWalkFlag;

    dtNavMeshCreateParams params{};
    params.verts = poly->verts;
    params.vertCount = poly->nverts;
    params.polys = poly->polys;
    params.polyAreas = poly->areas;
    params.polyFlags = poly->flags;
    params.polyCount = poly->npolys;
    params.nvp = poly->nvp;
    params.detailMeshes = detail->meshes;
    params.detailVerts = detail->verts;
    params.detailVertsCount = detail->nverts;
    params.detailTris = detail->tris;
    params.detailTriCount = detail->ntris;
    // These three are in world units here, unlike the cell counts in cfg.
    params.walkableHeight = s.agentHeight;
    params.walkableRadius = s.agentRadius;
    params.walkableClimb = s.agentMaxClimb;
    rcVcopy(params.bmin, poly->bmin);
    rcVcopy(params.bmax, poly->bmax);
    params.cs = cfg.cs;
    params.ch = cfg.ch;
    params.buildBvTree = true;
    unsigned char* data = nullptr;
    int dataSize = 0;
    if (!dtCreateNavMeshData(&params, &data, &dataSize)) {
        Debug::LogError("Navigation mesh: could not create the mesh data");
        return false;
    }
    std::unique_ptr<dtNavMesh, MeshDeleter> mesh(dtAllocNavMesh());
    // With DT_TILE_FREE_DATA the mesh owns `data` once init succeeds. If it fails, the block is
    // still ours and must be freed here; past this point it must not be.
    if (!mesh || dtStatusFailed(mesh->init(data, dataSize, DT_TILE_FREE_DATA))) {
        dtFree(data);
        return false;
    }
    std::unique_ptr<dtNavMeshQuery, QueryDeleter> query(dtAllocNavMeshQuery());
    // The search pool has two nodes per polygon within fixed limits: 100 polygons get 2048, 5000
    // get 10000. The upper limit is what Detour's 16-bit node indices can hold.
    const int nodes = std::clamp(poly->npolys * 2, 2048, 65535);
    if (!query || dtStatusFailed(query->init(mesh.get(), nodes))) return false;

    for (const NavBox& box : walkables) {
        // The same slope test as in AddBox, so heights are corrected only against faces that could
        // become ground.
        TopFace face{};
        if (UpwardFace(box, face.corners, face.normal) >= minUp) tops_.push_back(face);
    }
    // How far a mesh point may be from the true surface and still snap to it: with ch 0.2, 0.4 +
    // 0.2 = 0.6 m.
    heightTolerance_ = ch * 2 + cfg.detailSampleMaxError;
    boundsMin_ = Vec3(poly->bmin[0], poly->bmin[1], poly->bmin[2]);
    boundsMax_ = Vec3(poly->bmax[0], poly->bmax[1], poly->bmax[2]);
    polygons_ = poly->npolys;
    // Moving the owner leaves the mesh at the same address, so the pointer the query took in init
    // still holds.
    mesh_ = std::move(mesh);
    query_ = std::move(query);
    return true;
}

float NavMesh::SurfaceHeight(const Vec3& p) const {
    // Starts with the height as given, which is also the answer when no top face lies within the
    // tolerance. Among stacked floors the closest in height wins.
    float best = p.y, bestGap = heightTolerance_;
    for (const TopFace& face : tops_) {
        if (std::abs(face.normal.y) < 1e-4f) continue;
        // Inside the face seen from above: the same turn at every edge, whichever way the corners wind.
        bool inside = true;
        float sign = 0;
        for (int k = 0; k < 4 && inside; ++k) {
            const Vec3& a = face.corners[k];
            const Vec3& b = face.corners[(k + 1) % 4];
            const float cross = (b.x - a.x) * (p.z - a.z) - (b.z - a.z) * (p.x - a.x);
            const float edge = std::hypot(b.x - a.x, b.z - a.z);
            // The cross product is the edge length times the distance from its line, so this
            // accepts points within 1 mm and keeps rounding at a shared border from rejecting
            // them.
            if (std::abs(cross) <= 1e-3f * edge) continue;  // on the edge
            if (sign == 0)
                sign = cross;
            else if ((cross > 0) != (sign > 0))
                inside = false;
        }
        if (!inside) continue;
        const Vec3& o = face.corners[0];
        // Solves the face's plane for y at this x and z. With normal (-0.6, 0.8, 0) and p 2 m
        // along x from the corner, y is o.y + 1.2 / 0.8, or 1.5 m higher. The check for a nearly
        // level normal above guards this division.
        const float y = o.y - (face.normal.x * (p.x - o.x) + face.normal.z * (p.z - o.z)) / face.normal.y;
        if (std::abs(y - p.y) < bestGap) {
            bestGap = std::abs(y - p.y);
            best = y;
        }
    }
    return best;
}

bool NavMesh::Nearest(const Vec3& p, Vec3& point, NavPolyRef& polygon) const {
    if (empty()) return false;
    dtPolyRef ref = 0;
    float nearest[3];
    // Half extents, so the first search reaches 2 m sideways and 4 m up and down.
    const float nearBox[3] = {2, 4, 2};
    query_->findNearestPoly(glm::value_ptr(p), nearBox, filter_.get(), &ref, nearest);
    if (!ref) {
        // Far off the mesh: search a box that reaches all of it.
        const Vec3 half = (boundsMax_ - boundsMin_) * 0.5f;
        // Distance to the centre plus the half size reaches the far side: 10 m from the centre of
        // a mesh with half size 5 gives 16 with the extra metre, which also keeps a flat mesh from
        // making a box of no height.
        const Vec3 reach = glm::abs(p - (boundsMin_ + half)) + half + Vec3(1);
        query_->findNearestPoly(glm::value_ptr(p), glm::value_ptr(reach), filter_.get(), &ref, nearest);
    }
    // Both outputs are still untouched here.
    if (!ref) return false;
    point = Vec3(nearest[0], nearest[1], nearest[2]);
    point.y = SurfaceHeight(point);
    polygon = ref;
    return true;
}

bool NavMesh::FindCorridor(NavPolyRef start, const Vec3& startPos, NavPolyRef end, const Vec3& endPos,
                           std::vector<NavPolyRef>& corridor) const {
    // Detour writes into a plain buffer, so the vector takes its full size first and is cut to the
    // real count afterwards.
    corridor.resize(kMaxCorridor);
    int count = 0;
    const dtStatus status =
        empty() ? DT_FAILURE
                : query_->findPath(start, end, glm::value_ptr(startPos), glm::value_ptr(endPos),
                                   filter_.get(), corridor.data(), &count, kMaxCorridor);
    // A goal that can't be reached is not a failure to Detour: the corridor then leads to the
    // closest polygon it found. A caller that must arrive has to compare the last entry with
    // `end`.
    corridor.resize(dtStatusFailed(status) ? 0 : static_cast<std::size_t>(count));
    return !corridor.empty();
}

bool NavMesh::StraightPath(const Vec3& start, const Vec3& end, const std::vector<NavPolyRef>& corridor,
                           std::vector<Vec3>& points, std::vector<NavPolyRef>& segmentPolygons) const {
    points.clear();
    segmentPolygons.clear();
    if (empty() || corridor.empty()) return false;
    // Every polygon adds at most a crossing and a corner.
    const int capacity = static_cast<int>(corridor.size()) * 2 + 4;
    std::vector<float> coords(static_cast<std::size_t>(capacity) * 3);
    std::vector<dtPolyRef> refs(static_cast<std::size_t>(capacity));
    int count = 0;
    // Asking for all crossings adds a point at each polygon border, not just at corners, so a
    // segment stays within one polygon and the height is corrected at each border.
    const dtStatus status = query_->findStraightPath(
        glm::value_ptr(start), glm::value_ptr(end), corridor.data(), static_cast<int>(corridor.size()),
        coords.data(), nullptr, refs.data(), &count, capacity, DT_STRAIGHTPATH_ALL_CROSSINGS);
    if (dtStatusFailed(status) || count == 0) return false;
    points.reserve(static_cast<std::size_t>(count));
    for (int i = 0; i < count; ++i) {
        Vec3 q(coords[i * 3], coords[i * 3 + 1], coords[i * 3 + 2]);
        q.y = SurfaceHeight(q);
        points.push_back(q);
        // Entry i is the polygon under the segment from point i to point i + 1, so 4 points give 3
        // entries and a single point gives none. A zero reference falls back to the corridor's
        // last polygon.
        if (i + 1 < count) segmentPolygons.push_back(refs[i] ? refs[i] : corridor.back());
    }
    return true;
}

}  // namespace eng
