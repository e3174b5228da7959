#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

/// Layer names and bit masks of layers (0 to 31; bit i of a mask stands for layer i). Layers 0
/// "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water" and 5 "UI" are named by the
/// engine; content names the others.
class LayerMask {
 public:
  /// The number of layers.
  static constexpr int kLayerCount = 32;
  /// The mask of every layer.
  static constexpr int kEverything = -1;
  /// The mask of no layer.
  static constexpr int kNothing = 0;
  /// The layer that default ray casts pass through.
  static constexpr int kIgnoreRaycastLayer = 2;

  /// The mask of the named layers; an unknown name is logged and adds nothing.
  static int GetMask(std::initializer_list<std::string_view> names);
  /// The layer of a name, or -1 when no layer has it.
  static int NameToLayer(std::string_view name);
  /// The name of a layer, or an empty text for an unnamed or out-of-range one.
  static std::string LayerToName(int layer);
  /// Names a layer for this engine run; returns false (and logs why) for an index out of range, a layer the engine
  /// names, or a name another layer already has.
  static bool SetName(int layer, std::string name);
  /// The mask bit of a layer (0 for an index out of range).
  static constexpr int Bit(int layer) {
    return layer >= 0 && layer < kLayerCount ? static_cast<int>(1u << static_cast<unsigned>(layer)) : 0;
  }
  /// True when mask includes layer.
  static constexpr bool Contains(int mask, int layer) { return (mask & Bit(layer)) != 0; }
};

}  // namespace engine
