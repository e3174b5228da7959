#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Sprite.h"

#include <memory>
#include <string>
#include <vector>

namespace engine {
class Fields;
class Image;
}  // namespace engine

namespace game {

/// Shows a short text of digits (and colons) as a row of digit pictures, centred in its
/// rectangle, each as tall as the rectangle and as wide as its picture's shape.
class ScoreDigits : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Shows the text; a character without a picture is left out (and logged once).
  void SetText(const std::string& text);
  /// The text shown.
  const std::string& text() const { return text_; }
  /// The glyph images in use, left to right.
  std::vector<engine::Image*> Glyphs() const;

  /// The pictures of 0 to 9.
  std::vector<std::shared_ptr<engine::Sprite>> lis_Digits;
  /// The picture of ':'.
  std::shared_ptr<engine::Sprite> sp_Colon;
  /// Canvas units between two glyphs.
  float f_Spacing = 4;

 private:
  std::shared_ptr<engine::Sprite> SpriteFor(char c) const;
  engine::Image* Glyph(std::size_t index);

  std::string text_;
  std::vector<engine::Ref<engine::Image>> glyphs_;
  std::size_t used_ = 0;
  std::string warned_;
};

}  // namespace game
