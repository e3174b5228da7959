/*
 * Turns a string into a row of child images. SetText first collects the pictures that exist, then
 * measures the whole row, and only then places each glyph, since centring needs the total width.
 * Glyph objects are made on demand and kept for later texts; a shorter text merely deactivates the
 * surplus.
 */
#include "game/interface/ScoreDigits.h"

#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace game {
namespace {

// A picture without height counts as square, which avoids a division by zero.
float AspectOf(const engine::Sprite& sprite) {
  const engine::Rect& r = sprite.rect();
  return r.height > 0 ? r.width / r.height : 1.0f;
}

}  // namespace

void ScoreDigits::DeclareFields(engine::Fields& f) {
  f.Add("lis_Digits", &ScoreDigits::lis_Digits)
      .Add("sp_Colon", &ScoreDigits::sp_Colon)
      .Add("f_Spacing", &ScoreDigits::f_Spacing);
}

std::shared_ptr<engine::Sprite> ScoreDigits::SpriteFor(char c) const {
  if (c >= '0' && c <= '9') {
    const auto digit = static_cast<std::size_t>(c - '0');
    // The digit picture list may be shorter than ten; digits beyond its end count as having no
    // picture.
    return digit < lis_Digits.size() ? lis_Digits[digit] : nullptr;
  }
  return c == ':' ? sp_Colon : nullptr;
}

engine::Image* ScoreDigits::Glyph(std::size_t index) {
  // A slot whose image was destroyed is filled anew under the same index, so the order of the row
  // holds.
  if (index < glyphs_.size() && glyphs_[index]) return glyphs_[index].get();
  engine::GameObject* object =
      engine::GameObject::CreateWith<engine::RectTransform>("Digit" + std::to_string(index), transform());
  object->SetLayer(gameObject()->layer());
  auto* rect = static_cast<engine::RectTransform*>(object->transform());
  // Both anchors sit at the parent's centre, so the positions set in SetText are offsets from the
  // middle of the row.
  rect->SetAnchorMin({0.5f, 0.5f});
  rect->SetAnchorMax({0.5f, 0.5f});
  auto* image = object->AddComponent<engine::Image>();
  image->SetRaycastTarget(false);
  if (index >= glyphs_.size()) glyphs_.resize(index + 1);
  glyphs_[index] = image;
  return image;
}

void ScoreDigits::SetText(const std::string& text) {
  // The same text is skipped only if it put glyphs on show; one that showed none is tried again,
  // as its pictures may have been assigned since.
  if (text == text_ && used_ > 0) return;
  text_ = text;
  auto* own = dynamic_cast<engine::RectTransform*>(transform());
  const float height = own != nullptr ? own->rect().height : 0.0f;

  std::vector<std::shared_ptr<engine::Sprite>> sprites;
  for (char c : text) {
    if (auto sprite = SpriteFor(c)) {
      sprites.push_back(std::move(sprite));
    } else if (warned_.find(c) == std::string::npos) {
      warned_ += c;
      engine::Log::Warning("{}: no digit picture for '{}'; it is left out", gameObject()->name(), std::string(1, c));
    }
  }
  // The empty case is split off because size() - 1 would wrap around for an unsigned zero.
  float width = sprites.empty() ? 0.0f : f_Spacing * static_cast<float>(sprites.size() - 1);
  for (const auto& sprite : sprites) width += height * AspectOf(*sprite);

  // With height 40, three pictures half as wide as tall and spacing 4, the width is 8 + 60 = 68;
  // the row starts at -34 and the glyph centres land at -24, 0 and 24.
  float left = -width * 0.5f;
  for (std::size_t i = 0; i < sprites.size(); ++i) {
    engine::Image* image = Glyph(i);
    const float glyphWidth = height * AspectOf(*sprites[i]);
    image->SetSprite(sprites[i]);
    auto* rect = static_cast<engine::RectTransform*>(image->transform());
    rect->SetSizeDelta({glyphWidth, height});
    rect->SetAnchoredPosition({left + glyphWidth * 0.5f, 0.0f});
    image->gameObject()->SetActive(true);
    left += glyphWidth + f_Spacing;
  }
  used_ = sprites.size();
  for (std::size_t i = used_; i < glyphs_.size(); ++i) {
    if (glyphs_[i]) glyphs_[i]->gameObject()->SetActive(false);
  }
}

std::vector<engine::Image*> ScoreDigits::Glyphs() const {
  std::vector<engine::Image*> shown;
  for (std::size_t i = 0; i < used_ && i < glyphs_.size(); ++i) {
    if (glyphs_[i]) shown.push_back(glyphs_[i].get());
  }
  return shown;
}

}  // namespace game
