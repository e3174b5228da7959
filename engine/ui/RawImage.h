#pragma once

#include "engine/math/Rect.h"
#include "engine/ui/Graphic.h"

#include <memory>

namespace engine {

class Texture2D;

/// Draws a texture (or a region of it) stretched over its rect: pictures made at run time, such
/// as a downloaded image or a texture drawn into by code.
class RawImage : public Graphic {
 public:
  static void DeclareFields(Fields& f);

  /// The texture drawn (nullptr: a plain rectangle of color()).
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  void SetTexture(std::shared_ptr<Texture2D> texture) { texture_ = std::move(texture); }
  /// The region of the texture drawn, in texture coordinates.
  const Rect& uvRect() const { return uvRect_; }
  void SetUvRect(const Rect& uv) { uvRect_ = uv; }

  void Paint(UiPainter& painter) override;

 private:
  std::shared_ptr<Texture2D> texture_;
  Rect uvRect_{0, 0, 1, 1};
};

}  // namespace engine
