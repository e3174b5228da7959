/*
 * Wraps one vertex array object and its two buffers: the constructor records the layout once,
 * after which Upload fills the buffers and DrawTriangles draws from them. Both bind the vertex
 * array and leave it bound.
 */
#include "engine/render/GlVertexArray.h"

namespace engine {

GlVertexArray::GlVertexArray(GLsizei stride, std::initializer_list<GlAttribute> attributes) {
  glGenVertexArrays(1, &vao_);
  glGenBuffers(1, &vbo_);
  glGenBuffers(1, &ibo_);
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, ibo_);
  GLuint location = 0;
  for (const GlAttribute& attribute : attributes) {
    glEnableVertexAttribArray(location);
    // The pointer captures the buffer bound to GL_ARRAY_BUFFER at this moment, so vbo_ has to be
    // bound first.
    glVertexAttribPointer(location, attribute.size, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(attribute.offset));
    ++location;
  }
  // Unbound so that a later index buffer binding does not change this array's.
  glBindVertexArray(0);
}

GlVertexArray::~GlVertexArray() {
  glDeleteVertexArrays(1, &vao_);
  glDeleteBuffers(1, &vbo_);
  glDeleteBuffers(1, &ibo_);
}

void GlVertexArray::Upload(const void* vertices, std::size_t vertexBytes, const std::uint32_t* indices,
                           std::size_t indexCount, GLenum usage) {
  // The index buffer's binding belongs to the vertex array, the vertex buffer's does not.
  glBindVertexArray(vao_);
  glBindBuffer(GL_ARRAY_BUFFER, vbo_);
  glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertexBytes), vertices, usage);
  glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(indexCount * sizeof(std::uint32_t)), indices, usage);
}

void GlVertexArray::DrawTriangles(GLsizei count, std::size_t first) const {
  glBindVertexArray(vao_);
  // With an index buffer bound, the pointer argument is a byte offset: first = 6 gives 24.
  glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT, reinterpret_cast<const void*>(first * sizeof(std::uint32_t)));
}

}  // namespace engine
