#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

class ExhibitionCameraControl;

/// The effects that mark a completed area: each comes on 0.8 s after the camera first reaches its
/// area once every exhibit there is unlocked, and shows at once on every later visit.
class CollectEffectControl : public engine::Component {
 public:
  /// Prefix of the saved flag of an area's effect (followed by the area index).
  static constexpr const char* kShownKey = "CollectEffectShow_";
  /// Seconds after the arrival before a first effect comes on.
  static constexpr float kFirstDelay = 0.8f;

  static void DeclareFields(engine::Fields& f);

  void Awake() override;
  void Start() override;
  void OnDestroy() override;

  /// The camera arrived at an area.
  void OnChangeArea(int area);

  /// The hall's camera.
  engine::Ref<ExhibitionCameraControl> sExhibitionCameraControl;
  /// One effect per area, by area index.
  std::vector<engine::Ref<engine::GameObject>> lis_CollectEffect;

 private:
  bool CollectAll(int area) const;
  void ShowEffect(int area, bool shown) const;
};

}  // namespace game
