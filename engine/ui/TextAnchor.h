#pragma once

#include "engine/core/Fields.h"
#include "engine/math/Vector2.h"

#include <string>

namespace engine {

/// Where content sits inside a rect: upper/middle/lower by left/center/right.
enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

/// The anchor as fractions of the free space: x 0 left, 1 right; y 0 bottom, 1 top.
inline Vector2 AnchorFraction(TextAnchor anchor) {
  const int index = static_cast<int>(anchor);
  return Vector2(static_cast<float>(index % 3) * 0.5f, 1.0f - static_cast<float>(index / 3) * 0.5f);
}

/// Declares a TextAnchor field with its value names.
template <class Owner>
void AddTextAnchorField(Fields& f, std::string name, TextAnchor Owner::*member) {
  f.AddEnum(std::move(name), member,
            {{"UpperLeft", TextAnchor::UpperLeft},
             {"UpperCenter", TextAnchor::UpperCenter},
             {"UpperRight", TextAnchor::UpperRight},
             {"MiddleLeft", TextAnchor::MiddleLeft},
             {"MiddleCenter", TextAnchor::MiddleCenter},
             {"MiddleRight", TextAnchor::MiddleRight},
             {"LowerLeft", TextAnchor::LowerLeft},
             {"LowerCenter", TextAnchor::LowerCenter},
             {"LowerRight", TextAnchor::LowerRight}});
}

}  // namespace engine
