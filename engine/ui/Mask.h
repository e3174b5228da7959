#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"

namespace engine {

/// Clips the children of its object to its rect (drawing and pointer hits); the object's own
/// graphic is drawn only when showMaskGraphic is on.
class Mask : public Component {
 public:
  static void DeclareFields(Fields& f);

  /// Whether the mask's own graphic is drawn.
  bool showMaskGraphic() const { return showMaskGraphic_; }
  void SetShowMaskGraphic(bool show) { showMaskGraphic_ = show; }

 private:
  bool showMaskGraphic_ = true;
};

template <>
inline constexpr bool kComponentKind<Mask> = true;

}  // namespace engine
