/*
 * Keeps one table of layer names per run and answers every look-up from it. Names turn into
 * indices by a scan and indices into names directly, while masks are built from the indices found.
 * Renaming checks the engine's own table first, then the current one.
 */
#include "engine/scene/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/PerRun.h"

#include <array>

namespace engine {
namespace {

using Names = std::array<std::string, LayerMask::kLayerCount>;

Names StandardNames() {
  Names names;
  names[0] = "Default";
  names[1] = "TransparentFX";
  names[2] = "Ignore Raycast";
  names[4] = "Water";
  names[5] = "UI";
  return names;
}

// Content names layers for the run it plays in; a new run starts from the engine's names.
Names& CurrentNames() {
  static PerRun<Names> names(StandardNames());
  return *names;
}

}  // namespace

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
  int mask = kNothing;
  for (std::string_view name : names) {
    const int layer = NameToLayer(name);
    if (layer < 0) {
      Log::Error("LayerMask: no layer is named \"{}\"", name);
      continue;
    }
    // Bits are joined with OR, so a repeated name changes nothing: "Water" and "UI" give 16 | 32 =
    // 48.
    mask |= Bit(layer);
  }
  return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
  // Unnamed layers hold empty texts, so without this an empty name would match layer 3, which the
  // engine leaves unnamed.
  if (name.empty()) return -1;
  const Names& names = CurrentNames();
  for (int i = 0; i < kLayerCount; ++i) {
    if (names[i] == name) return i;
  }
  return -1;
}

std::string LayerMask::LayerToName(int layer) {
  if (layer < 0 || layer >= kLayerCount) return {};
  return CurrentNames()[layer];
}

bool LayerMask::SetName(int layer, std::string name) {
  if (layer < 0 || layer >= kLayerCount) {
    Log::Error("LayerMask: layer {} is out of range 0-31 (naming it \"{}\")", layer, name);
    return false;
  }
  if (!StandardNames()[layer].empty()) {
    Log::Error("LayerMask: layer {} is the engine's \"{}\" and cannot be renamed \"{}\"", layer,
               StandardNames()[layer], name);
    return false;
  }
  const int holder = NameToLayer(name);
  // A layer may be given the name it already has.
  if (holder >= 0 && holder != layer) {
    Log::Error("LayerMask: the name \"{}\" already belongs to layer {}", name, holder);
    return false;
  }
  CurrentNames()[layer] = std::move(name);
  return true;
}

}  // namespace engine
