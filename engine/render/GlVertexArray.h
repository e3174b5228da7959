#pragma once

#include <epoxy/gl.h>

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <vector>

namespace engine {

/// One float attribute of a vertex: how many components it has and where it starts.
struct GlAttribute {
  GLint size = 0;
  std::size_t offset = 0;
};

/// A vertex array with its own vertex and index buffers: vertices of one layout (attribute i at
/// location i) and 32-bit indices of triangles. It owns its GL objects.
class GlVertexArray {
 public:
  GlVertexArray(GLsizei stride, std::initializer_list<GlAttribute> attributes);
  ~GlVertexArray();
  GlVertexArray(const GlVertexArray&) = delete;
  GlVertexArray& operator=(const GlVertexArray&) = delete;

  /// Replaces what the buffers hold with vertices and indices[0, indexCount); usage is
  /// GL_STATIC_DRAW for what stays, GL_STREAM_DRAW for what is drawn once.
  template <class Vertex>
  void Upload(const std::vector<Vertex>& vertices, const std::uint32_t* indices, std::size_t indexCount,
              GLenum usage) {
    Upload(vertices.data(), vertices.size() * sizeof(Vertex), indices, indexCount, usage);
  }
  /// Draws indices[first, first + count) as triangles.
  void DrawTriangles(GLsizei count, std::size_t first = 0) const;

 private:
  void Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices, std::size_t indexCount,
              GLenum usage);

  GLuint vao_ = 0;
  GLuint vbo_ = 0;
  GLuint ibo_ = 0;
};

}  // namespace engine
