#pragma once

#include "game/platform/KivApplicationImp.h"

#include <string>

namespace game {

/// The application object, made first in the first scene: it is the platform bridge too. It
/// sets the game up, moves to the start-up scene through the loading overlay, banks offline time
/// when the game comes back (a start counts as coming back from the last quit or loss of focus),
/// and freezes the game while it is away.
class GameApplication : public KivApplicationImp {
 public:
  /// The scene start-up loads; empty: start-up loads nothing.
  static std::string StartupScene;

  /// The one instance, made on an object of its own when there is none.
  static GameApplication* Instance();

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

}  // namespace game
