#pragma once

#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "game/exhibition/Character.h"

namespace game {

/// One visitor of the game scene's queue and the place it stands at: negative while it waits at
/// the start, N once it has left a queue of N places.
struct CharacterPointData {
  static void DeclareFields(engine::Fields& f) {
    f.Add("sCharacter", &CharacterPointData::sCharacter);
    f.Add("i_PointIndex", &CharacterPointData::i_PointIndex);
  }

  /// The visitor.
  engine::Ref<Character> sCharacter;
  /// Its place in the queue.
  int i_PointIndex = 0;
};

}  // namespace game
