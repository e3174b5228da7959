#pragma once

#include "game/platform/KivApplicationImp.h"

#include <string>

namespace game {

/// The application object, made first in the first scene: it is the platform bridge too. It
/// sets the game up, moves to the start-up scene through the loading overlay, banks offline time
/// when the game comes back (a start counts as coming back from the last quit or loss of focus),
/// and freezes the game while it is away. Bridge is the bridge it is built on: the platform's
/// own, or the Android bridge when a desktop run reaches the native side through an embedded
/// Java machine.
template <class Bridge>
class GameApplicationOn : public Bridge {
 public:
  void Awake() override;
  void Start() override;
  /// Tells the player what the save needs them to know, once the screen has a place for tips.
  void Update() override;
  /// Stores the time of leaving and saves, as a loss of focus does.
  void OnApplicationFocus(bool hasFocus) override;
  /// Stores the time of leaving, as a loss of focus does, and saves once more.
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void OnSaveFailed(bool diskFull);
  void BankOfflineTime();
  void LeaveForBackground();
};

/// The application object on the platform's own bridge.
class GameApplication : public GameApplicationOn<KivApplicationImp> {
 public:
  /// The scene start-up loads; empty: start-up loads nothing.
  static std::string StartupScene;

  /// What the tip says when a save fails for want of disk space.
  static constexpr const char* DiskFullTip = "cannot save: the disk is full";
  /// What the tip says when a save fails for another reason.
  static constexpr const char* SaveFailedTip = "cannot save: the save file cannot be written";
  /// What the tip says when saved values could not be used and were set aside.
  static constexpr const char* SetAsideTip = "some saved values could not be read: a copy of the save is kept";

  /// The one instance, made on an object of its own (of the class content knows as
  /// "GameApplication") when there is none.
  static KivApplication* Instance();
  /// From now on content's "GameApplication" is the application object on the Android bridge,
  /// whose native class comes from NativeBridge's class finder.
  static void UseNativeBridge();
};

}  // namespace game
