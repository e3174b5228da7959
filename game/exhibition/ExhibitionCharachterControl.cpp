/*
 * Moves the hall's visitors through a cycle of spawning, walking, watching and parking. Start
 * copies the waypoint positions, then launches the opening crowd, the steady spawner and the boost
 * timer; the last two share f_LastCharachterWalk and f_nextTime, so a spawn by one holds back the
 * other. InstantiateCharacter splits the route at a viewing spot it claims, DoPathPhasesEnd starts
 * the watch there, and DoPathCallBack parks the visitor for TakeCharacter to hand out again. An
 * index means the same waypoint in array_Path, lis_Point and lis_LookCharacter, so lis_Point must
 * keep its order after Start.
 */
#include "game/exhibition/ExhibitionCharachterControl.h"

#include "game/exhibition/VisitorBubblePanel.h"
#include "game/platform/KivApplication.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"
#include "game/ui/PanelManager.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/resources/Prefab.h"

#include <algorithm>
#include <string>

namespace game {
namespace {

constexpr const char* kBubbleParent = "Canvas";
// The developer key "r" spawns at most this often, in seconds.
constexpr float kDevSpawnGap = 1.5f;

engine::PerRun<engine::Ref<ExhibitionCharachterControl>> instance;

}  // namespace

ExhibitionCharachterControl* ExhibitionCharachterControl::Instance() { return instance->get(); }

void ExhibitionCharachterControl::DeclareFields(engine::Fields& f) {
  f.Add("lis_Point", &ExhibitionCharachterControl::lis_Point)
      .Add("g_StartPoint", &ExhibitionCharachterControl::g_StartPoint)
      .Add("sCharacter", &ExhibitionCharachterControl::sCharacter)
      .Add("v2_RandomTime", &ExhibitionCharachterControl::v2_RandomTime)
      .Add("i_StartMinCH", &ExhibitionCharachterControl::i_StartMinCH)
      .Add("i_StartMaxCH", &ExhibitionCharachterControl::i_StartMaxCH);
}

// Stops at the first gap it finds and logs it. Start relies on the result, since it reads every
// waypoint's transform without testing the reference again.
bool ExhibitionCharachterControl::CheckContent() const {
  const std::string& name = gameObject()->name();
  if (!sCharacter) {
    engine::Log::Error("ExhibitionCharachterControl '{}': sCharacter (the visitor template) is not set", name);
    return false;
  }
  if (!g_StartPoint) {
    engine::Log::Error("ExhibitionCharachterControl '{}': g_StartPoint (the entrance) is not set", name);
    return false;
  }
  if (lis_Point.empty()) {
    engine::Log::Error("ExhibitionCharachterControl '{}': lis_Point holds no waypoint", name);
    return false;
  }
  for (std::size_t i = 0; i < lis_Point.size(); ++i) {
    if (!lis_Point[i]) {
      engine::Log::Error("ExhibitionCharachterControl '{}': lis_Point[{}] is not set", name, i);
      return false;
    }
  }
  return true;
}

void ExhibitionCharachterControl::Start() {
  *instance = engine::Ref<ExhibitionCharachterControl>(this);
  CreateBubblePanel();
  // Subscribed before the content check, so OnDestroy has a matching subscription to remove even
  // when Start ends early.
  Character::ED_ShowWalkHUD.Subscribe(this, &ExhibitionCharachterControl::ShowWalkHUD);
  if (!CheckContent()) return;
  array_Path.clear();
  for (const auto& point : lis_Point) array_Path.push_back(point->transform()->position());
  StartRoutine(InitialPopulation());
  StartRoutine(Spawner());
  if (TimerManager* timers = TimerManager::Instance()) {
    engine::Ref<ExhibitionCharachterControl> self(this);
    // The timer belongs to TimerManager and may outlast this component, so the callback tests its
    // reference before each use.
    timers->DoTime(0.5f, 0.5f, [self] {
      if (self) self->BoostSpawn();
    })->SetId(std::string(kTimerTag));
  }
}

void ExhibitionCharachterControl::OnDestroy() {
  // The event is a static member of Character and outlives this component, so the handler has to
  // be taken off here.
  Character::ED_ShowWalkHUD.Unsubscribe(this, &ExhibitionCharachterControl::ShowWalkHUD);
}

void ExhibitionCharachterControl::CreateBubblePanel() {
  engine::GameObject* canvas = engine::GameObject::Find(kBubbleParent);
  if (canvas == nullptr) {
    engine::Log::Warning("No {} for the visitors' bubbles", kBubbleParent);
    return;
  }
  sCHHUDPanel = PanelManager::Instance()->Create<VisitorBubblePanel>(kBubblePanelPath, canvas->transform());
}

// The new visitor stays inactive until Place. The counter goes up only once a Character is found,
// so a failed attempt uses up no name; the first visitor is "1".
Character* ExhibitionCharachterControl::CreateCharacter() {
  engine::GameObject* object = sCharacter->InstantiateInactive(transform());
  if (object == nullptr) return nullptr;
  Character* visitor = object->GetComponent<Character>();
  if (visitor == nullptr) {
    engine::Log::Error("ExhibitionCharachterControl '{}': the visitor template has no Character", gameObject()->name());
    engine::Object::Destroy(object);
    return nullptr;
  }
  ++i_NowCharachterCount;
  object->SetName(std::to_string(i_NowCharachterCount));
  return visitor;
}

Character* ExhibitionCharachterControl::TakeCharacter() {
  // Parked visitors that no longer exist are dropped on the way; a new one is made only when the
  // queue runs out.
  while (!lis_LeaveUnusedCharacter.empty()) {
    engine::Ref<Character> parked = lis_LeaveUnusedCharacter.front();
    lis_LeaveUnusedCharacter.pop_front();
    if (parked) return parked.get();
  }
  return CreateCharacter();
}

// Each visitor enters lis_Character here and leaves it in DoPathCallBack, so one that is already
// listed must not be placed again.
void ExhibitionCharachterControl::Place(Character& visitor, const engine::Transform& at) {
  visitor.gameObject()->SetActive(true);
  visitor.UpdateCharacterModel();
  visitor.transform()->SetPosition(at.position());
  visitor.transform()->SetRotation(at.rotation());
  lis_Character.emplace_back(&visitor);
}

engine::Routine ExhibitionCharachterControl::InitialPopulation() {
  // The upper bound is exclusive: with 3 and 5 the hall opens with 3 or 4 visitors.
  int n = engine::Random::Range(i_StartMinCH, i_StartMaxCH);
  if (n > static_cast<int>(lis_Point.size())) {
    engine::Log::Warning("ExhibitionCharachterControl '{}': {} waypoints cannot start {} visitors; starting {}",
                         gameObject()->name(), lis_Point.size(), n, lis_Point.size());
    // Each start uses up one candidate, so a larger n would draw from an empty list.
    n = static_cast<int>(lis_Point.size());
  }
  std::vector<std::size_t> candidates(lis_Point.size());
  for (std::size_t i = 0; i < candidates.size(); ++i) candidates[i] = i;
  for (int i = 0; i < n; ++i) {
    const auto pick = static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(candidates.size())));
    const std::size_t waypoint = candidates[pick];
    // Removing the pick keeps two visitors from starting at the same waypoint.
    candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
    Character* visitor = CreateCharacter();
    if (visitor == nullptr) break;
    Place(*visitor, *lis_Point[waypoint]->transform());
    // The route runs from the visitor's own waypoint to the end: starting at index 2 of 5, it
    // covers 2, 3 and 4. These visitors claim no viewing spot.
    const std::vector<engine::Vector3> route(array_Path.begin() + static_cast<std::ptrdiff_t>(waypoint),
                                             array_Path.end());
    visitor->MoveToPath(route, Parking(), false);
  }
  // Nothing here needs the wait, but without a co_await or co_return the function would not be a
  // coroutine.
  co_await engine::NextFrame{};
}

engine::Routine ExhibitionCharachterControl::Spawner() {
  for (;;) {
    InstantiateCharacter();
    Spawned();
    // This wait is followed by polling of the shared clock. With a wait of 1 second and a drawn
    // gap of 2.5, the next visitor comes at the first poll after 2.5 seconds; a boost spawn in
    // between restarts the gap.
    co_await engine::WaitForSeconds{engine::Random::Range(v2_RandomTime.x, v2_RandomTime.y)};
    while (engine::Time::time() - f_LastCharachterWalk <= f_nextTime) co_await engine::WaitForSeconds{0.1f};
  }
}

void ExhibitionCharachterControl::Spawned() {
  f_LastCharachterWalk = engine::Time::time();
  f_nextTime = engine::Random::Range(kGapMin, kGapMax);
}

// Skips the spawner's v2_RandomTime wait but still respects the drawn gap, so a boosted hall
// spawns at the first timer tick after the gap ends.
void ExhibitionCharachterControl::BoostSpawn() {
  if (!GameArchives::IsRemainingTimeing("DoubleSpeed")) return;
  if (engine::Time::time() - f_LastCharachterWalk <= f_nextTime) return;
  InstantiateCharacter();
  Spawned();
}

engine::Transform* ExhibitionCharachterControl::LookSpot(std::size_t waypoint) const {
  const engine::Ref<engine::GameObject>& point = lis_Point[waypoint];
  return point ? point->transform()->FindDeep(kLookName) : nullptr;
}

void ExhibitionCharachterControl::InstantiateCharacter() {
  // Update can call this even when Start stopped at the content check, so the content is tested
  // again.
  if (!sCharacter || !g_StartPoint || array_Path.empty()) return;
  Character* visitor = TakeCharacter();
  if (visitor == nullptr) return;

  // approach leads to the viewing spot and onward leads from it. With waypoints P0 to P3 and the
  // spot S1 of P1 chosen, approach is P0, P1, S1 and onward is S1, P1, P2, P3; the visitor returns
  // through P1 before going on.
  std::vector<engine::Vector3> approach;
  std::vector<engine::Vector3> onward;
  bool chosen = false;
  for (std::size_t i = 0; i < array_Path.size(); ++i) {
    // The roll is drawn only for a free waypoint before the first one taken.
    if (chosen || WatcherAt(i) != nullptr || engine::Random::Range(0, 100) >= 50) {
      (chosen ? onward : approach).push_back(array_Path[i]);
      continue;
    }
    engine::Transform* spot = LookSpot(i);
    if (spot == nullptr) {
      // A waypoint without a viewing spot is simply walked through, and the next ones still get
      // their chance.
      approach.push_back(array_Path[i]);
      continue;
    }
    approach.push_back(array_Path[i]);
    approach.push_back(spot->position());
    onward.push_back(spot->position());
    onward.push_back(array_Path[i]);
    // The claim is made at the spawn, not on arrival, so visitors spawned while this one is still
    // walking pass the spot by.
    lis_LookCharacter.push_back({engine::Ref<Character>(visitor), i});
    chosen = true;
  }

  Place(*visitor, *g_StartPoint->transform());
  if (chosen) {
    Character::PathsCallback arrived;
    arrived.Subscribe(this, &ExhibitionCharachterControl::DoPathPhasesEnd);
    visitor->MoveToPaths(approach, std::move(onward), arrived);
  } else {
    // No spot was chosen, so approach holds the whole path and array_Path serves directly.
    visitor->MoveToPath(array_Path, Parking(), true);
  }
}

void ExhibitionCharachterControl::DoPathPhasesEnd(Character* visitor, std::vector<engine::Vector3> onward) {
  if (visitor == nullptr) return;
  if (GameSetting::Get().i_CharacterPopupHUDForWatch >= engine::Random::Range(0, 100)) visitor->ShowHUD(sCHHUDPanel.get());
  StartRoutine(Watch(engine::Ref<Character>(visitor), std::move(onward)));
}

// Takes its arguments by value because they must live on in the coroutine across the waits. The
// visitor may vanish during a wait, so the reference is tested again after each one.
engine::Routine ExhibitionCharachterControl::Watch(engine::Ref<Character> visitor,
                                                   std::vector<engine::Vector3> onward) {
  co_await engine::WaitForSeconds{kWatchSeconds};
  while (visitor && Crowded(*visitor)) co_await engine::WaitForSeconds{kWatchRecheck};
  if (!visitor) co_return;
  // The claim is held for the whole watch, including the time spent waiting for the way to clear.
  FreeLookPoint(visitor.get());
  visitor->MoveToPath(onward, Parking(), false);
}

bool ExhibitionCharachterControl::Crowded(const Character& watcher) const {
  const engine::Vector3 at = watcher.transform()->position();
  return std::any_of(lis_Character.begin(), lis_Character.end(), [&](const engine::Ref<Character>& other) {
    // The watcher is itself in lis_Character at distance 0 and would block itself forever if it
    // were not left out.
    return other && other.get() != &watcher &&
           engine::Vector3::Distance(other->transform()->position(), at) < kCrowdDistance;
  });
}

Character::PathCallback ExhibitionCharachterControl::Parking() {
  Character::PathCallback park;
  park.Subscribe(this, &ExhibitionCharachterControl::DoPathCallBack);
  return park;
}

void ExhibitionCharachterControl::DoPathCallBack(Character* visitor) {
  if (visitor == nullptr) return;
  visitor->gameObject()->SetActive(false);
  visitor->CloseHUD();
  // Watch has normally released the claim already; this also covers a visitor parked with a claim
  // still held.
  FreeLookPoint(visitor);
  std::erase_if(lis_Character, [visitor](const engine::Ref<Character>& c) { return !c || c.get() == visitor; });
  // Added at the back while TakeCharacter takes from the front, which gives the oldest-first
  // reuse.
  lis_LeaveUnusedCharacter.emplace_back(visitor);
}

void ExhibitionCharachterControl::ShowWalkHUD(Character* visitor) {
  // A visitor carries one bubble at a time, and only while it walks the hall: a late timer of a
  // visitor parked meanwhile shows nothing.
  if (visitor == nullptr || visitor->sCHHUD || !visitor->gameObject()->activeSelf()) return;
  if (std::none_of(lis_Character.begin(), lis_Character.end(),
                   [visitor](const engine::Ref<Character>& c) { return c.get() == visitor; })) {
    return;
  }
  visitor->ShowHUD(sCHHUDPanel.get());
}

void ExhibitionCharachterControl::FreeLookPoint(const Character* visitor) {
  std::erase_if(lis_LookCharacter, [visitor](const LookCharacter& look) {
    // Claims of visitors that no longer exist go out along with the visitor's own.
    return !look.visitor || look.visitor.get() == visitor;
  });
}

std::optional<std::size_t> ExhibitionCharachterControl::LookPointOf(const Character* visitor) const {
  for (const LookCharacter& look : lis_LookCharacter) {
    if (look.visitor && look.visitor.get() == visitor) return look.waypoint;
  }
  return std::nullopt;
}

// A claim whose visitor is gone does not count, so its waypoint is free even before FreeLookPoint
// clears the entry.
Character* ExhibitionCharachterControl::WatcherAt(std::size_t waypoint) const {
  for (const LookCharacter& look : lis_LookCharacter) {
    if (look.visitor && look.waypoint == waypoint) return look.visitor.get();
  }
  return nullptr;
}

void ExhibitionCharachterControl::Update() {
  if (!KivApplication::s_DevMode || !engine::Input::GetKeyDown("r")) return;
  if (engine::Time::time() - f_LastCharachterWalk <= kDevSpawnGap) return;
  InstantiateCharacter();
  // Restarts the shared clock but leaves f_nextTime as drawn, so the spawner and the boost wait
  // out the old gap from this moment.
  f_LastCharachterWalk = engine::Time::time();
}

}  // namespace game
