#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/scene/MeshPrimitives.h"
#include "engine/scene/Renderable.h"

#include <memory>

namespace engine {

class Mesh;
class Texture2D;

/// Draws a mesh at its object's transform: a primitive shape built from its measures, or a
/// mesh given in code; tinted by a colour, optionally textured, lit or unlit, opaque or
/// transparent (alpha blended, drawn after the opaque ones, farthest first). Content writes
/// {"type": "MeshRenderer", "mesh": "Box", "color": "#C08040"}.
class MeshRenderer : public Renderable {
 public:
  MeshRenderer();
  ~MeshRenderer() override;
  static void DeclareFields(Fields& f);
  RenderableKind kind() const override { return RenderableKind::Mesh; }

  /// The mesh drawn: the one given in code, else the cached primitive of the shape.
  const std::shared_ptr<const Mesh>& mesh() const;
  /// Draws a mesh made in code instead of a primitive (nullptr: back to the primitive).
  void SetMesh(std::shared_ptr<Mesh> mesh);
  /// The primitive shape and its measures.
  PrimitiveShape shape() const;
  void SetShape(const PrimitiveShape& shape);
  /// Sets the primitive shape, keeping the measures.
  void SetPrimitive(PrimitiveType type) {
    primitive_ = type;
    LookChanged();
  }

  const Color& color() const { return color_; }
  void SetColor(const Color& color) {
    color_ = color;
    LookChanged();
  }
  /// The texture multiplied with the colour, or nullptr.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture);
  /// Lit by the scene's light, or drawn in its flat colour.
  bool lit() const { return lit_; }
  void SetLit(bool lit) {
    lit_ = lit;
    LookChanged();
  }
  /// Alpha blended and drawn after the opaque meshes.
  bool transparent() const { return transparent_; }
  void SetTransparent(bool transparent) {
    transparent_ = transparent;
    LookChanged();
  }

 private:
  PrimitiveType primitive_ = PrimitiveType::Box;
  Vector3 size_ = Vector3::one();
  float radius_ = 0.5f;
  float height_ = 1.0f;
  float tubeRadius_ = 0.2f;
  float cornerRadius_ = 0.1f;
  int segments_ = 24;
  std::shared_ptr<Mesh> sharedMesh_;
  Color color_ = Color::white();
  std::shared_ptr<Texture2D> texture_;
  bool lit_ = true;
  bool transparent_ = false;
  mutable PrimitiveShape cachedShape_;
  mutable std::shared_ptr<const Mesh> cachedMesh_;
  // The mesh given in code, seen as const, so that mesh() hands out a reference.
  mutable std::shared_ptr<const Mesh> sharedView_;
};

}  // namespace engine
