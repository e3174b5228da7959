#pragma once

namespace engine {

/// A component that knows the size its content wants (a text's lines, an image's sprite, a
/// layout group's children); layout groups and ContentSizeFitter ask it.
class ILayoutElement {
 public:
  virtual ~ILayoutElement() = default;
  /// The width the content wants, in canvas units.
  virtual float preferredWidth() = 0;
  /// The height the content wants, in canvas units (at the current width, for wrapped text).
  virtual float preferredHeight() = 0;
};

}  // namespace engine
