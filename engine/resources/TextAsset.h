#pragma once

#include "engine/core/Asset.h"

#include <string>

namespace engine {

/// A text resource read whole (the data tables).
class TextAsset final : public Asset {
 public:
  explicit TextAsset(std::string text) : text_(std::move(text)) {}
  /// The whole text.
  const std::string& text() const { return text_; }

 private:
  std::string text_;
};

}  // namespace engine
