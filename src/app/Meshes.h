#pragma once
// The GPU copies of every MeshKind's geometry, one vertex array per kind.
#include <array>

#include "engine/render/RenderFrame.h"

namespace app {

class Meshes {
public:
    Meshes() = default;
    ~Meshes();
    Meshes(const Meshes&) = delete;
    Meshes& operator=(const Meshes&) = delete;

    void Upload();
    // The vertex array holds positions (location 0) and normals (1); instance attributes are the caller's.
    unsigned vao(eng::MeshKind kind) const { return vao_[Index(kind)]; }
    int vertexCount(eng::MeshKind kind) const { return count_[Index(kind)]; }

private:
    static std::size_t Index(eng::MeshKind kind) { return static_cast<std::size_t>(kind); }
    static constexpr std::size_t kKinds = static_cast<std::size_t>(eng::MeshKind::Count);
    std::array<unsigned, kKinds> vao_{}, vbo_{};
    std::array<int, kKinds> count_{};
};

}  // namespace app
