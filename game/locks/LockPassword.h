#pragma once

#include "game/locks/LockControl.h"
#include "game/locks/PasswordData.h"
#include "game/startup/PasswordTemplate.h"

#include <vector>

namespace engine {
class Fields;
}

namespace game {

/// The combination lock: one to four digit wheels set to a combination drawn from the
/// combination table, with its riddle as the hint. A wheel is open once it is released on its
/// digit or has kept its digit for the unlock time; each open wheel lights its lamp, and the
/// lock opens when every wheel is open.
class LockPassword : public LockControl {
 public:
  /// Declares the serialised fields.
  static void DeclareFields(engine::Fields& f);

  /// Draws the combination and its hint, listens to the wheels and turns each off its digit.
  void StartLock() override;
  /// Times each wheel's rest on its digit and opens it after the unlock time.
  void UpdateLock() override;
  /// Passes the touch switch to every wheel.
  void TouchUnLock(bool relieve) override;

  /// A drag began on wheel index: shows that wheel's hint.
  void OnTouchDown(int index);
  /// Wheel index settled on password: opens it when right, closes it when wrong.
  void OnTouchUp(int index, int password);

  /// The wheels in order; at most four.
  std::vector<PasswordData> lis_PasswordData;
  /// Number of open wheels.
  int i_UnlockCount = 0;

 private:
  PasswordTemplate::RowPtr DrawCombination() const;
  void SetUpWheel(int index, const PasswordTemplate* row, const std::string& hint);
  int OpenCount() const;
  void Open(PasswordData& data);
  void Close(PasswordData& data);
  void OpenLock(PasswordData& last);
};

}  // namespace game
