#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

namespace engine {
class Fields;
}

namespace game {

/// The boost indicator on the hall's interface: it shows the combined multiplier of the running
/// boosts, plays the music faster while "DoubleSpeed" runs, and opens the boost panel when
/// pressed. With --dev it also answers the boost keys.
class BtnDouble : public engine::Component {
 public:
  /// Pitch of the music while "DoubleSpeed" runs.
  static constexpr float kFastPitch = 1.15f;

  static void DeclareFields(engine::Fields& f);

  void Start() override;
  void Update() override;
  /// The music leaves the hall at its normal pitch.
  void OnDestroy() override;

  /// The once-a-second refresh: the multiplier shown and the music's pitch.
  void Refresh();
  /// Opens the boost panel.
  void OnClick();

  /// Shows only the object of the current multiplier (0, 2, 4 or 6).
  static void ShowMultiplier(const engine::Ref<engine::GameObject>& x0, const engine::Ref<engine::GameObject>& x2,
                             const engine::Ref<engine::GameObject>& x4, const engine::Ref<engine::GameObject>& x6);
  /// Sets the music's pitch for the "DoubleSpeed" state.
  static void SetMusicPitch(bool fast);

  engine::Ref<engine::GameObject> go_X0;
  engine::Ref<engine::GameObject> go_X2;
  engine::Ref<engine::GameObject> go_X4;
  engine::Ref<engine::GameObject> go_X6;
  /// The boosts' states at the last refresh.
  bool b_time = false;
  bool b_speed = false;
  bool b_earnings = false;

 private:
  void DevKeys();
};

}  // namespace game
