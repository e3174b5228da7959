/*
 * Maps a component type and property name to the functions that read, write and snapshot that
 * property on an object. Registration fills one shared map; Resolve searches it for a curve's
 * property, first whole and then as a base name with a channel suffix, and returns a pointer into
 * the map. The Transform properties share a three-channel builder, and rotations pass through a
 * small cache of converted angles. Neither map nor cache is locked, so their use must not overlap
 * between threads.
 */
#include "engine/anim/AnimationBindings.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <utility>

namespace engine {
namespace {

// Built on first use, so it is ready whenever registration begins. Resolve hands out pointers to
// the values, which is sound because a std::map does not move its entries when others are added.
std::map<std::pair<std::string, std::string>, AnimationBinding>& Registry() {
  static std::map<std::pair<std::string, std::string>, AnimationBinding> registry;
  return registry;
}

// Both naming schemes fold onto the same four channels: "b" is entry 6 and gives 2, just as "z"
// does. Anything else gives -1.
int ChannelOf(const std::string& suffix) {
  static const char* const kNames[] = {"x", "y", "z", "w", "r", "g", "b", "a"};
  for (int i = 0; i < 8; ++i) {
    if (suffix == kNames[i]) return i % 4;
  }
  return -1;
}

AnimationBinding Vector3Binding(Vector3 (*get)(const Transform&), void (*set)(Transform&, const Vector3&),
                                void (*held)(const GameObject&, float*)) {
  AnimationBinding binding;
  binding.channels = 3;
  binding.held = held;
  binding.read = [get](GameObject& go, float* v) {
    const Vector3 value = get(*go.transform());
    v[0] = value.x;
    v[1] = value.y;
    v[2] = value.z;
  };
  binding.write = [set](GameObject& go, const float* v) { set(*go.transform(), Vector3(v[0], v[1], v[2])); };
  return binding;
}

// The rotations of the angles written last, by their bits: the parts of a figure that share a
// motion, and parts held still, are turned with one conversion instead of three sines and
// cosines each.
class EulerMemo {
 public:
  // Compares bits, not float values, so 0 and -0 count as different angles. Two triples that fall
  // on the same slot simply replace each other, which costs a new conversion but never returns the
  // wrong rotation.
  Quaternion Rotation(const Vector3& angles) {
    const std::uint32_t x = std::bit_cast<std::uint32_t>(angles.x);
    const std::uint32_t y = std::bit_cast<std::uint32_t>(angles.y);
    const std::uint32_t z = std::bit_cast<std::uint32_t>(angles.z);
    const std::uint64_t slot = Mix(Mix((std::uint64_t{x} << 32) | y) ^ z) & (kSlots - 1);
    Entry& entry = entries_[slot];
    if (!entry.used || entry.x != x || entry.y != y || entry.z != z) {
      entry = {x, y, z, true, Quaternion::Euler(angles)};
    }
    return entry.rotation;
  }

 private:
  // Must stay a power of two, since the slot is taken with the mask kSlots - 1.
  static constexpr std::size_t kSlots = 64;
  struct Entry {
    std::uint32_t x = 0, y = 0, z = 0;
    // Without this flag, angles of all zero would match an entry that was never filled.
    bool used = false;
    Quaternion rotation;
  };
  // Spreads every input bit over the result (angles often differ only in their sign).
  static std::uint64_t Mix(std::uint64_t k) {
    k ^= k >> 33;
    k *= 0xff51afd7ed558ccdull;
    k ^= k >> 33;
    k *= 0xc4ceb9fe1a85ec53ull;
    return k ^ (k >> 33);
  }
  std::array<Entry, kSlots> entries_{};
};

void HeldVector(const Vector3& v, float* state) {
  state[0] = v.x;
  state[1] = v.y;
  state[2] = v.z;
}

}  // namespace

void AnimationBindings::Register(const std::string& type, const std::string& property, AnimationBinding binding) {
  // Replacing assigns into the existing entry, so bindings resolved earlier see the new functions.
  Registry()[{type, property}] = std::move(binding);
}

void AnimationBindings::Register(const std::string& type, const std::string& property,
                                 std::function<void(GameObject&, float)> setter, bool stepped,
                                 bool writesInactive) {
  AnimationBinding binding;
  binding.stepped = stepped;
  binding.writesInactive = writesInactive;
  // Only channel 0 is passed on; read and held stay empty for properties registered this way.
  binding.write = [setter = std::move(setter)](GameObject& go, const float* v) { setter(go, v[0]); };
  Register(type, property, std::move(binding));
}

ResolvedBinding AnimationBindings::Resolve(const std::string& type, const std::string& property) {
  const auto& registry = Registry();
  // The exact name wins, so a property registered with a dot in its own name is not split.
  if (auto exact = registry.find({type, property}); exact != registry.end()) return {&exact->second, 0};
  const auto dot = property.rfind('.');
  if (dot == std::string::npos) return {};
  const auto base = registry.find({type, property.substr(0, dot)});
  const int channel = ChannelOf(property.substr(dot + 1));
  // "localPosition.y" gives channel 1, while "localPosition.w" gives 3 and is refused, as the
  // property has three channels.
  if (base == registry.end() || channel < 0 || channel >= base->second.channels) return {};
  return {&base->second, channel};
}

void AnimationBindings::RegisterCoreBindings() {
  Register("Transform", "localPosition",
           Vector3Binding([](const Transform& t) { return t.localPosition(); },
                          [](Transform& t, const Vector3& v) { t.SetLocalPosition(v); },
                          [](const GameObject& go, float* state) { HeldVector(go.transform()->localPosition(), state); }));
  // Unanimated angles are read back each frame; clips turning x beyond ±90 should key all three.
  Register("Transform", "localEulerAngles",
           Vector3Binding([](const Transform& t) { return t.localEulerAngles(); },
                          [](Transform& t, const Vector3& v) {
                            static EulerMemo memo;
                            t.SetLocalRotation(memo.Rotation(v));
                          },
                          [](const GameObject& go, float* state) {
                            // Fills four floats although the binding has three channels, so the
                            // caller's buffer cannot be sized by the channel count.
                            const Quaternion& q = go.transform()->localRotation();
                            state[0] = q.x;
                            state[1] = q.y;
                            state[2] = q.z;
                            state[3] = q.w;
                          }));
  Register("Transform", "localScale",
           Vector3Binding([](const Transform& t) { return t.localScale(); },
                          [](Transform& t, const Vector3& v) { t.SetLocalScale(v); },
                          [](const GameObject& go, float* state) { HeldVector(go.transform()->localScale(), state); }));
  AnimationBinding active;
  active.stepped = true;
  active.writesInactive = true;
  active.write = [](GameObject& go, const float* v) {
    // Exactly 0.5 counts as off. SetActive is called only on a real change.
    if (go.activeSelf() != (v[0] > 0.5f)) go.SetActive(v[0] > 0.5f);
  };
  active.held = [](const GameObject& go, float* state) { state[0] = go.activeSelf() ? 1.0f : 0.0f; };
  Register("GameObject", "active", std::move(active));
}

}  // namespace engine
