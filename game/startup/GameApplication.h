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
  void OnApplicationFocus(bool hasFocus) override;
  /// Stores the time of leaving, as a loss of focus does.
  void OnApplicationQuit() override;
  void OnDestroy() override;

 private:
  void BankOfflineTime();
  void LeaveForBackground();
};

/// The application object on the platform's own bridge.
class GameApplication : public GameApplicationOn<KivApplicationImp> {
 public:
  /// The scene start-up loads; empty: start-up loads nothing.
  static std::string StartupScene;

  /// The one instance, made on an object of its own (of the class content knows as
  /// "GameApplication") when there is none.
  static KivApplication* Instance();
  /// From now on content's "GameApplication" is the application object on the Android bridge,
  /// whose native class comes from NativeBridge's class finder.
  static void UseNativeBridge();
};

}  // namespace game
