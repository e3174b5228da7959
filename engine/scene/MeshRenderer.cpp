#include "engine/scene/MeshRenderer.h"

// The texture type is the render module's; only its declaration (no GL) is used here.
#include "engine/scene/Texture2D.h"
#include "engine/scene/Mesh.h"

namespace engine {

MeshRenderer::MeshRenderer() = default;
MeshRenderer::~MeshRenderer() = default;

void MeshRenderer::DeclareFields(Fields& f) {
  f.AddEnum("mesh", &MeshRenderer::primitive_,
            {{"None", PrimitiveType::None},
             {"Quad", PrimitiveType::Quad},
             {"Plane", PrimitiveType::Plane},
             {"Box", PrimitiveType::Box},
             {"RoundedBox", PrimitiveType::RoundedBox},
             {"Sphere", PrimitiveType::Sphere},
             {"Cylinder", PrimitiveType::Cylinder},
             {"Capsule", PrimitiveType::Capsule},
             {"Cone", PrimitiveType::Cone},
             {"Torus", PrimitiveType::Torus}})
      .Add("size", &MeshRenderer::size_)
      .Add("radius", &MeshRenderer::radius_)
      .Add("height", &MeshRenderer::height_)
      .Add("tubeRadius", &MeshRenderer::tubeRadius_)
      .Add("cornerRadius", &MeshRenderer::cornerRadius_)
      .Add("segments", &MeshRenderer::segments_)
      .Add("sharedMesh", &MeshRenderer::sharedMesh_)
      .Add("color", &MeshRenderer::color_)
      .Add("texture", &MeshRenderer::texture_)
      .Add("lit", &MeshRenderer::lit_)
      .Add("transparent", &MeshRenderer::transparent_);
}

PrimitiveShape MeshRenderer::shape() const {
  PrimitiveShape s;
  s.type = primitive_;
  s.size = size_;
  s.radius = radius_;
  s.height = height_;
  s.tubeRadius = tubeRadius_;
  s.cornerRadius = cornerRadius_;
  s.segments = segments_;
  return s;
}

void MeshRenderer::SetShape(const PrimitiveShape& shape) {
  primitive_ = shape.type;
  size_ = shape.size;
  radius_ = shape.radius;
  height_ = shape.height;
  tubeRadius_ = shape.tubeRadius;
  cornerRadius_ = shape.cornerRadius;
  segments_ = shape.segments;
  LookChanged();
}

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) {
  sharedMesh_ = std::move(mesh);
  sharedView_.reset();
  LookChanged();
}

// The renderer asks every frame, so the answer is a reference: no reference count moves.
const std::shared_ptr<const Mesh>& MeshRenderer::mesh() const {
  if (sharedMesh_) {
    if (sharedView_ != sharedMesh_) sharedView_ = sharedMesh_;
    return sharedView_;
  }
  // Fields may be written directly by the loader, so the cached primitive is checked against
  // the current measures rather than invalidated by setters.
  const PrimitiveShape current = shape();
  if (!cachedMesh_ || !(current == cachedShape_)) {
    cachedShape_ = current;
    cachedMesh_ = MeshPrimitives::Get(current);
  }
  return cachedMesh_;
}

void MeshRenderer::SetTexture(std::shared_ptr<Texture2D> texture) {
  texture_ = std::move(texture);
  LookChanged();
}

}  // namespace engine
