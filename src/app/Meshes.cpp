/*
 * Builds every mesh kind's vertices on the CPU and copies them into one static buffer and vertex
 * array per kind, all indexed by the kind's number, so Upload must run with a GL context current
 * before a draw asks for a vertex array or count.
 */
#include "app/Meshes.h"

#include <cstddef>

#include "app/Gl.h"
#include "app/MeshGeometry.h"

namespace app {

// GL skips zero names, which is what the arrays hold until Upload has run.
Meshes::~Meshes() {
    glDeleteBuffers(static_cast<GLsizei>(kKinds), vbo_.data());
    glDeleteVertexArrays(static_cast<GLsizei>(kKinds), vao_.data());
}

void Meshes::Upload() {
    glGenVertexArrays(static_cast<GLsizei>(kKinds), vao_.data());
    glGenBuffers(static_cast<GLsizei>(kKinds), vbo_.data());
    for (std::size_t k = 0; k < kKinds; ++k) {
        const std::vector<MeshVertex> vertices = MeshGeometry::Build(static_cast<eng::MeshKind>(k));
        count_[k] = static_cast<int>(vertices.size());
        glBindVertexArray(vao_[k]);
        glBindBuffer(GL_ARRAY_BUFFER, vbo_[k]);
        glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(MeshVertex)),
                     vertices.data(), GL_STATIC_DRAW);
        glEnableVertexAttribArray(0);
        glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, position)));
        glEnableVertexAttribArray(1);
        glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, sizeof(MeshVertex),
                              reinterpret_cast<const void*>(offsetof(MeshVertex, normal)));
    }
    // Leaves no kind bound, so later attribute calls cannot alter the last one's vertex array.
    glBindVertexArray(0);
}

}  // namespace app
