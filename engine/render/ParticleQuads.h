#pragma once

#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/render/SpriteVertex.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace engine {

class ParticleSystem;
class Texture2D;
class UiDrawList;
struct ParticleSprite;

/// Turns particles into quads: camera-facing ones in the world, and flat ones in screen pixels
/// for particle systems that live under a UI canvas (see UiRenderables).
class ParticleQuads {
 public:
  /// The sprite of particles without a texture: a soft round dot.
  static const std::shared_ptr<Texture2D>& DefaultSprite();

  /// Appends a quad facing the camera (whose right and up axes are given) per sprite.
  static void AppendBillboards(const ParticleSprite* sprites, std::uint32_t count, const Vector3& right,
                               const Vector3& up, std::vector<SpriteVertex>& vertices,
                               std::vector<std::uint32_t>& indices);

  /// For the UI: appends the system's particles to a UI draw list as quads in screen pixels.
  /// worldToScreen maps the system's world space to screen pixels (origin lower left; the
  /// identity when the canvas's world units are pixels); particle sizes scale by its x axis.
  /// Alpha multiplies the particles' colours; clip is the scissor rect (empty: none).
  static void EmitUi(const ParticleSystem& system, const Matrix4x4& worldToScreen, float alpha, UiDrawList& list,
                     const Rect& clip);
};

}  // namespace engine
