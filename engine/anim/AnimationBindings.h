#pragma once

#include <functional>
#include <string>

namespace engine {

class GameObject;

/// A property that clips can animate on an object: one to four float channels ("localPosition"
/// has x, y, z; "color" has r, g, b, a), read and written together so that a clip animating some
/// channels keeps the others as they are.
struct AnimationBinding {
  int channels = 1;
  bool stepped = false;  ///< Switches at keys instead of running between them ("active").
  /// Written to objects that are inactive in the hierarchy too ("active", whose switch counts
  /// while a parent is off); other properties wait until the object is switched on again.
  bool writesInactive = false;
  /// Reads the current values of every channel (may be empty for one-channel bindings).
  std::function<void(GameObject&, float* values)> read;
  /// Writes the values of every channel.
  std::function<void(GameObject&, const float* values)> write;
  /// Copies what the property keeps, as it keeps it (a rotation's quaternion, not its angles),
  /// into up to four floats; may be empty. Everything that read and write look at must be in
  /// it: the animator does not write a property again with the values of its last write while
  /// the property still holds what that write left.
  void (*held)(const GameObject&, float* state) = nullptr;
};

/// A binding found for a curve's property, with the channel the curve drives.
struct ResolvedBinding {
  const AnimationBinding* binding = nullptr;
  int channel = 0;
};

/// The registry of animatable properties by component type name and property name. The anim
/// module registers "Transform" (localPosition, localEulerAngles, localScale) and "GameObject"
/// (active); the UI module adds image and text colour, alpha and canvas-group alpha the same way.
class AnimationBindings {
 public:
  /// Registers (or replaces) a property of several channels.
  static void Register(const std::string& type, const std::string& property, AnimationBinding binding);
  /// Registers (or replaces) a one-channel property with a setter.
  static void Register(const std::string& type, const std::string& property,
                       std::function<void(GameObject&, float)> setter, bool stepped = false,
                       bool writesInactive = false);
  /// The binding of a curve's property: the property itself, or a channel of one after a dot
  /// ("localPosition.y", "color.a"; channels x y z w or r g b a). Nothing when unknown.
  static ResolvedBinding Resolve(const std::string& type, const std::string& property);
  /// Registers the Transform and GameObject properties.
  static void RegisterCoreBindings();
};

}  // namespace engine
