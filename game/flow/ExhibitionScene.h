#pragma once

#include "game/exhibition/GameModel.h"
#include "game/scene/SceneBase.h"

#include "engine/core/Ref.h"

namespace engine {
class Fields;
}

namespace game {

class CharacterControl;

/// The exhibition hall scene's controller: counts the visits to the hall, plays its music and
/// reports each visit.
class ExhibitionScene : public SceneBase {
 public:
  /// Saved number of visits to the hall.
  static constexpr const char* kTimesKey = "ExhibitionSceneTimes";

  /// The first controller created.
  static ExhibitionScene* Instance();

  static void DeclareFields(engine::Fields& f);

  void Awake() override;

  /// Advances the visitor queue, coming back here after every hand-over.
  void NextOne(GameModel model);

  /// A visitor queue of the hall, or none.
  engine::Ref<CharacterControl> sCharacterControl;

 private:
  void ReportVisit(int times);
};

}  // namespace game
