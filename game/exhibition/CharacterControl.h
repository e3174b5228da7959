#pragma once

#include "engine/core/Component.h"
#include "engine/core/EventDelegates.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/exhibition/CharacterPointData.h"
#include "game/exhibition/GameModel.h"

#include <memory>
#include <vector>

namespace engine {
class Prefab;
}

namespace game {

/// The game scene's queue of visitors: one visitor per place, moved up one place at a time; the
/// one at the front (place N - 2 of N) hands over the safe, leaves through the exit (N - 1) and
/// comes back to the start with a new look.
class CharacterControl : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  void Start() override;

  /// Moves every visitor forward one place; the one reaching the front hands over and passes its
  /// GameModel to callback (which may be none).
  void NextOne(engine::ED_1Param<GameModel> callback);
  /// Sends the front visitor to the exit; callback runs 1 s of game time later.
  void ExitFirstOne(engine::ED_Void callback);

  /// Raised when the first visitor reaches its place after the queue is built.
  engine::ED_Void ED_CanCreatMap;
  /// The queue places in order: N - 2 is the front, N - 1 the exit.
  std::vector<engine::Ref<engine::GameObject>> lis_Point;
  /// Where visitors appear.
  engine::Ref<engine::GameObject> g_StartPoint;
  /// The visitor template.
  std::shared_ptr<engine::Prefab> sCharacter;
  /// One record per visitor, in creation order.
  std::vector<CharacterPointData> lis_Character;

 private:
  int PlaceCount() const { return static_cast<int>(lis_Point.size()); }
  Character* CreateVisitor(int index);
  void PlaceRecord(CharacterPointData& record, int place);
  void WalkUp(std::size_t visitor);
  void MoveRecord(CharacterPointData& record, const engine::ED_1Param<GameModel>& callback);
  engine::Routine LineUp();
};

}  // namespace game
