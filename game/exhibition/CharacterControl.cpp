/*
 * Builds a queue with as many visitors as places and moves it by rewriting place numbers, each
 * visitor walking to the place its number names. Start creates the visitors at the start point,
 * and LineUp sends them off one after another. After that NextOne advances everybody by one and
 * ExitFirstOne clears the front. Numbers run from below zero (still waiting) up to N (gone); a
 * visitor past N returns to 0 with a new look, so the same figures are used over and over.
 */
#include "game/exhibition/CharacterControl.h"

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/tween/Tweens.h"
#include "game/save/GameArchives.h"
#include "game/ui/TimerManager.h"

#include <string>

namespace game {

void CharacterControl::DeclareFields(engine::Fields& f) {
  f.Add("lis_Point", &CharacterControl::lis_Point);
  f.Add("g_StartPoint", &CharacterControl::g_StartPoint);
  f.Add("sCharacter", &CharacterControl::sCharacter);
}

void CharacterControl::Start() {
  if (!sCharacter) {
    engine::Log::Error("CharacterControl '{}': sCharacter (the visitor template) is not set", gameObject()->name());
    return;
  }
  if (!g_StartPoint) {
    engine::Log::Error("CharacterControl '{}': g_StartPoint is not set", gameObject()->name());
    return;
  }
  // The later steps use the places and the start point without testing them, so nothing is created
  // unless all of them are set.
  for (int i = 0; i < PlaceCount(); ++i) {
    if (!lis_Point[static_cast<std::size_t>(i)]) {
      engine::Log::Error("CharacterControl '{}': lis_Point[{}] is not set", gameObject()->name(), i);
      return;
    }
  }
  for (int a = 0; a < PlaceCount(); ++a) {
    Character* visitor = CreateVisitor(a);
    if (visitor == nullptr) return;
    lis_Character.push_back({visitor, 0});
    // Counted after CreateVisitor has dressed this visitor, so the new count first bears on the
    // look of the next one.
    ++GameArchives::Run().i_game_end_count;
  }
  StartRoutine(LineUp());
}

Character* CharacterControl::CreateVisitor(int index) {
  engine::GameObject* object = sCharacter->Instantiate(transform());
  if (object == nullptr) return nullptr;
  Character* visitor = object->GetComponent<Character>();
  if (visitor == nullptr) {
    engine::Log::Error("CharacterControl '{}': the visitor template has no Character", gameObject()->name());
    // The copy is already in the scene and would stay there without a Character.
    engine::Object::Destroy(object);
    return nullptr;
  }
  object->SetName(std::to_string(index));
  object->SetActive(true);
  visitor->UpdateCharacterModel();
  object->transform()->SetPosition(g_StartPoint->transform()->position());
  object->transform()->SetRotation(g_StartPoint->transform()->rotation());
  return visitor;
}

engine::Routine CharacterControl::LineUp() {
  for (std::size_t j = 0; j < lis_Character.size(); ++j) {
    // The first visitor leaves at once and the others follow 0.2 s apart.
    if (j > 0) co_await engine::WaitForSeconds{0.2f};
    WalkUp(j);
  }
}

// The number is kept twice: the queue works with the record, while the figure reads its own copy
// in RandomIdle.
void CharacterControl::PlaceRecord(CharacterPointData& record, int place) {
  record.i_PointIndex = place;
  if (record.sCharacter) record.sCharacter->i_PointIndex = place;
}

// The first walk runs through every place from 1 up to the visitor's own, turning to that
// place's rotation as every later move does.
void CharacterControl::WalkUp(std::size_t visitor) {
  CharacterPointData& record = lis_Character[visitor];
  // With seven places visitor 0 goes to place 4, one short of the front at 5; visitor 3 goes to 1,
  // and visitors 4 to 6 get 0, -1 and -2 and wait at the start.
  const int k = PlaceCount() - static_cast<int>(visitor) - 3;
  PlaceRecord(record, k);
  if (k <= 0 || !record.sCharacter) return;
  std::vector<engine::Vector3> points;
  for (int place = 1; place <= k; ++place) points.push_back(lis_Point[place]->transform()->position());
  engine::ED_Void arrived;
  // Only the leading visitor reports arrival. It needs a place of at least 1, so ED_CanCreatMap is
  // raised only in a queue of four places or more.
  if (visitor == 0) {
    engine::Ref<CharacterControl> self(this);
    arrived.Subscribe([self] {
      if (self && self->ED_CanCreatMap) self->ED_CanCreatMap.Raise();
    });
  }
  record.sCharacter->MoveToPoint(points, lis_Point[k]->transform()->rotation(), arrived);
}

void CharacterControl::NextOne(engine::ED_1Param<GameModel> callback) {
  for (CharacterPointData& record : lis_Character) MoveRecord(record, callback);
}

void CharacterControl::MoveRecord(CharacterPointData& record, const engine::ED_1Param<GameModel>& callback) {
  const int n = PlaceCount();
  const int idx = record.i_PointIndex + 1;
  Character* visitor = record.sCharacter.get();
  // With seven places a visitor at 7 gets 8 here and starts over at 0, while one at the exit (6)
  // gets 7 and stays out of the queue for one more move.
  if (idx > n) {
    PlaceRecord(record, 0);
    if (visitor == nullptr) return;
    // A visitor still walking out must not be pulled away from the start again.
    engine::Tweens::Kill(visitor->transform());
    visitor->transform()->SetPosition(g_StartPoint->transform()->position());
    visitor->UpdateCharacterModel();
    return;
  }
  PlaceRecord(record, idx);
  // Numbers up to 0 still wait at the start, and N has no entry in lis_Point, so neither walks.
  if (idx <= 0 || idx == n || visitor == nullptr) return;
  engine::ED_Void arrived;
  if (idx == n - 2) {
    engine::Ref<Character> figure(visitor);
    arrived.Subscribe([figure, callback] {
      if (figure) figure->DoGive(callback);
    });
  }
  const engine::Transform* place = lis_Point[idx]->transform();
  visitor->MoveToPoint(place->position(), place->rotation(), arrived);
}

void CharacterControl::ExitFirstOne(engine::ED_Void callback) {
  const int n = PlaceCount();
  for (CharacterPointData& record : lis_Character) {
    if (record.i_PointIndex != n - 2) continue;
    // Moving the number on to the exit now means the next NextOne takes this visitor to N without
    // a second walk.
    PlaceRecord(record, n - 1);
    if (!record.sCharacter) continue;
    const engine::Transform* exit = lis_Point[n - 1]->transform();
    record.sCharacter->MoveToPoint(exit->position(), exit->rotation(), engine::ED_Void());
  }
  // The timer runs beside the walk: the callback neither waits for the visitor to reach the exit
  // nor depends on one having stood at the front.
  TimerManager::Instance()->DoTime(1.0f, [callback]() mutable {
    if (callback) callback.Raise();
  });
}

}  // namespace game
