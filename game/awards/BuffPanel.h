#pragma once

#include "game/interface/ScoreDigits.h"
#include "game/ui/EffectWidget.h"

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"

namespace engine {
class Fields;
}

namespace game {

/// The boost panel: the combined multiplier and one row per running boost with its time left,
/// refreshed once a second.
class BuffPanel : public EffectWidget {
 public:
  static constexpr const char* kTemplatePath = "UI/Prefabs/BuffPanel";

  static void DeclareFields(engine::Fields& f);

  void SuperOnAwake() override;
  void SuperOnStart() override;

  /// The once-a-second refresh.
  void Refresh();
  /// The back button: fades the panel out.
  void OnClickBack();

  engine::Ref<engine::Button> btn_back;
  /// One row per boost.
  engine::Ref<engine::GameObject> go_time;
  engine::Ref<engine::GameObject> go_speed;
  engine::Ref<engine::GameObject> go_earnings;
  engine::Ref<engine::GameObject> go_X0;
  engine::Ref<engine::GameObject> go_X2;
  engine::Ref<engine::GameObject> go_X4;
  engine::Ref<engine::GameObject> go_X6;
  /// Each boost's time left, "MM:SS".
  engine::Ref<ScoreDigits> tx_time;
  engine::Ref<ScoreDigits> tx_speed;
  engine::Ref<ScoreDigits> tx_earnings;
  /// The boosts' states at the last refresh.
  bool b_time = false;
  bool b_speed = false;
  bool b_earnings = false;

 private:
  bool closing_ = false;
};

}  // namespace game
