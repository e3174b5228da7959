#pragma once

#include "engine/core/Component.h"

namespace engine {

/// Clips the children of its object to its rect, drawing and pointer hits alike (the object's
/// own graphic, if any, is drawn unclipped by it).
class RectMask2D : public Component {};

template <>
inline constexpr bool kComponentKind<RectMask2D> = true;

}  // namespace engine
