#pragma once

#include "engine/core/Asset.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

#include <memory>
#include <string>

namespace engine {

class Texture2D;

/// A picture for images: a rectangle of a texture (a whole PNG, or one entry of an atlas) with
/// optional 9-slice borders and a pivot. Loaded by resource path: "UI/Icons/gold" is a whole PNG,
/// "UI/Game:btn_start" an entry of the atlas UI/Game.
class Sprite : public Asset {
 public:
  /// A sprite over rect (texels, origin at the texture's lower left), with borders in texels
  /// (left, bottom, right, top) and a pivot as a fraction of the rect.
  Sprite(std::shared_ptr<Texture2D> texture, std::string name, const Rect& rect, const Vector4& border = {},
         const Vector2& pivot = {0.5f, 0.5f});

  /// The texture holding the picture.
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }
  /// The entry name (the file name for a whole PNG).
  const std::string& name() const { return name_; }
  /// The picture's rectangle in texels, origin at the texture's lower left.
  const Rect& rect() const { return rect_; }
  /// 9-slice borders in texels: left, bottom, right, top.
  const Vector4& border() const { return border_; }
  /// The pivot as a fraction of the rect.
  const Vector2& pivot() const { return pivot_; }
  /// Texels per canvas unit at native size (1: one texel per reference pixel).
  float pixelsPerUnit() const { return 1.0f; }
  /// The rect as texture coordinates (0..1, origin lower left).
  Rect uvRect() const;
  /// The picture's texels copied into a texture of their own, with the texture's sampling modes.
  std::shared_ptr<Texture2D> CopyTexels() const;

 private:
  std::shared_ptr<Texture2D> texture_;
  std::string name_;
  Rect rect_;
  Vector4 border_;
  Vector2 pivot_;
};

}  // namespace engine
