#pragma once

#include "game/locks/MapControlBase.h"
#include "game/platform/TapticImpactType.h"
#include "game/startup/MapTemplate.h"

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Ref.h"

#include <functional>
#include <memory>

namespace engine {
class Fields;
}

namespace game {

class GameSetting;

/// Base of every lock on a safe: it receives its map and map row from the map, runs its set-up
/// on its first frame and its work every frame, takes touches only while the map lets it, and
/// reports success to the map exactly once. Locks never fail.
class LockControl : public engine::Component {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Calls StartLock.
  void Start() override;
  /// Calls UpdateLock.
  void Update() override;

  /// The lock's set-up, on its first frame.
  virtual void StartLock() {}
  /// The lock's per-frame work.
  virtual void UpdateLock() {}
  /// true: the lock ignores touches (it is not the active lock); false: it takes them.
  virtual void TouchUnLock(bool /*unlock*/) {}

  /// Reports success once: later calls do nothing. callback (may be empty) goes to the map.
  void OnUnlock(std::function<void()> callback = {});

  /// The map, set by the map on its first frame.
  engine::Ref<MapControlBase> sMapControl;
  /// The map row, set by the map on its first frame.
  std::shared_ptr<const MapTemplate> temp_Map;
  /// Asks the platform bridge for a haptic tap (nothing when no bridge is loaded).
  static void TapticImpact(TapticImpactType type);
  /// The shipped game settings, or their defaults when the content is missing.
  static const GameSetting& Settings();

  /// Guide events of the first level, raised by a lock that has a guided version.
  engine::ED_Void ED_GuideOneEnd;
  engine::ED_Void_B ED_GuideTwoEnd;
  engine::ED_Void_B ED_GuideThreeEnd;
  /// This lock runs its guided version (set by the map).
  bool b_Guide = false;
  /// Kept for content; no lock reads it.
  float f_Time = 1.0f;
  /// Seconds the lock has been held in its right position.
  float f_UnlockTime = 0.0f;
  /// The lock has reported success.
  bool b_Unlocked = false;
};

}  // namespace game
