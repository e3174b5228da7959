/*
 * Dresses a visitor figure, walks it with tweens and matches its animator triggers to them: t_move
 * when a walk starts, t_idle when it arrives. The MoveToPoint overloads take a final rotation,
 * while MoveToPath and MoveToPaths share WalkChain, which turns the figure toward each waypoint in
 * turn. Callbacks hold a Ref to the figure and do nothing once it is gone. UpdateCharacterModel
 * settles en_GameModel, which DoGive later passes on from inside the hand-over clip. The bubble is
 * created elsewhere; the figure only keeps it, names it and destroys it.
 */
#include "game/exhibition/Character.h"

#include "engine/anim/Animator.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "game/save/GameArchives.h"
#include "game/startup/GameSetting.h"
#include "game/ui/TimerManager.h"
#include "game/ui/UIAnimationEvent.h"

#include <algorithm>

namespace game {

namespace {

constexpr const char* kMoveTween = "CharacterMove";
constexpr const char* kGiveKey = "LoadLevelMap";
constexpr const char* kIdleKey = "RandomIdle";

// Shows the entry at index and hides every other one.
void ShowOnly(const std::vector<engine::Ref<engine::GameObject>>& variants, std::size_t index) {
  for (std::size_t i = 0; i < variants.size(); ++i) {
    if (variants[i]) variants[i]->SetActive(i == index);
  }
}

// A common look never draws the last entry, which belongs to the gold-box visitor; a list of one
// entry draws that entry.
void ShowRandomCommon(const std::vector<engine::Ref<engine::GameObject>>& variants) {
  if (variants.empty()) return;
  // The upper bound is excluded: four entries give Range(0, 3), which draws 0, 1 or 2.
  ShowOnly(variants, static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(variants.size()) - 1)));
}

void ShowGoldBox(const std::vector<engine::Ref<engine::GameObject>>& variants) {
  if (!variants.empty()) ShowOnly(variants, variants.size() - 1);
}

}  // namespace

engine::ED_1Param<Character*> Character::ED_ShowWalkHUD;

void Character::DeclareFields(engine::Fields& f) {
  f.Add("tran_HUDPoint", &Character::tran_HUDPoint);
  f.AddEnum("en_GameModel", &Character::en_GameModel,
            {{"Common", GameModel::Common}, {"Boss", GameModel::Boss}, {"GoldBox", GameModel::GoldBox}});
  f.Add("i_PointIndex", &Character::i_PointIndex);
  f.Add("lis_Character", &Character::lis_Character);
  f.Add("lis_Mask", &Character::lis_Mask);
  f.Add("lis_Hair", &Character::lis_Hair);
  f.Add("an_Character", &Character::an_Character);
  f.Add("f_DoPointTime", &Character::f_DoPointTime);
}

void Character::Start() {
  engine::Ref<Character> self(this);
  // The callback is registered under a key, and the idle clip's event reaches RandomIdle through
  // it.
  AnimationHook()->SetCallBackEvent(kIdleKey, [self] {
    if (self) self->RandomIdle();
  });
}

// Start and DoGive both come through here, so whichever runs first adds the hook and the other
// finds the same one.
UIAnimationEvent* Character::AnimationHook() {
  UIAnimationEvent* hook = GetComponent<UIAnimationEvent>();
  return hook != nullptr ? hook : gameObject()->AddComponent<UIAnimationEvent>();
}

void Character::UpdateCharacterModel() {
  if (GameArchives::Run().i_game_end_count >= GameSetting::Get().i_GoldBoxLevelCount) {
    // Starting the count again makes the next gold-box visitor wait for a full new count.
    GameArchives::Run().i_game_end_count = 0;
    en_GameModel = GameModel::GoldBox;
    ShowGoldBox(lis_Character);
    ShowGoldBox(lis_Mask);
    ShowGoldBox(lis_Hair);
    return;
  }
  // The model is written on this branch too, because a figure that was the gold-box visitor is
  // dressed again later. Body, mask and hair are drawn independently.
  en_GameModel = GameModel::Common;
  ShowRandomCommon(lis_Character);
  ShowRandomCommon(lis_Mask);
  ShowRandomCommon(lis_Hair);
}

void Character::SetTrigger(const std::string& name) {
  if (an_Character) an_Character->SetTrigger(name);
}

// A figure walks one route at a time: a new walk replaces the one still running, so that two
// movements never pull the figure at once.
void Character::StopWalking() { engine::Tweens::Kill(transform()); }

void Character::MoveToPoint(const std::vector<engine::Vector3>& points, const engine::Quaternion& rotation,
                            engine::ED_Void callback) {
  StopWalking();
  SetTrigger("t_move");
  engine::TransformTweens::DoRotateQuaternion(transform(), rotation, 1.0f).SetEase(engine::Ease::Linear);
  engine::Ref<Character> self(this);
  // The time depends on the number of points and not on their spacing: four points take 2 s, so
  // widely spaced points are walked faster.
  engine::TransformTweens::DoPath(transform(), points, static_cast<float>(points.size()) * 0.5f, 10)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self, callback]() mutable {
        if (!self) return;
        self->SetTrigger("t_idle");
        if (callback) callback.Raise();
      });
}

void Character::MoveToPoint(const engine::Vector3& position, const engine::Quaternion& rotation,
                            engine::ED_Void callback) {
  StopWalking();
  SetTrigger("t_move");
  engine::TransformTweens::DoRotateQuaternion(transform(), rotation, 1.0f);
  // The distance serves directly as the seconds, which gives the speed of 1 unit per second.
  const float duration = engine::Vector3::Distance(transform()->position(), position);
  engine::Ref<Character> self(this);
  engine::TransformTweens::DoMove(transform(), position, duration).OnComplete([self, callback]() mutable {
    if (!self) return;
    self->SetTrigger("t_idle");
    if (callback) callback.Raise();
  });
}

// Sums the gaps between neighbouring points: two points 3 units apart at a speed of 0.3 take 10 s.
// An empty list, a single point or a speed of zero or less gives 0.
float Character::PathDuration(const std::vector<engine::Vector3>& points) const {
  float distance = 0.0f;
  for (std::size_t i = 1; i < points.size(); ++i) distance += engine::Vector3::Distance(points[i - 1], points[i]);
  return f_DoPointTime > 0.0f ? distance / f_DoPointTime : 0.0f;
}

// Turns about the vertical axis only: the figure stays upright whatever the point's height.
engine::Tween Character::TurnTowards(const engine::Vector3& point, float duration) {
  engine::Vector3 direction = point - transform()->position();
  direction.y = 0.0f;
  // A point straight above, below or at the figure leaves no horizontal direction to look along,
  // so no turn is started and an empty tween comes back.
  if (direction.sqrMagnitude() < 1e-8f) return engine::Tween();
  return engine::TransformTweens::DoRotateQuaternion(transform(), engine::Quaternion::LookRotation(direction), duration);
}

void Character::ScheduleWalkHUD(float duration) {
  TimerManager* timers = TimerManager::Instance();
  if (timers == nullptr) return;
  // Walks pass in half the time while DoubleSpeed runs, so the bubble has to come earlier: a 10 s
  // walk draws its moment from 1 to 5 s instead of 1 to 10 s.
  const float latest = GameArchives::IsRemainingTimeing("DoubleSpeed") ? duration * 0.5f : duration;
  engine::Ref<Character> self(this);
  // The inner max keeps the range valid for walks shorter than 1 s, which then get exactly 1 s.
  timers->DoTime(engine::Random::Range(1.0f, std::max(1.0f, latest)), [self] {
    // The setting and the chance are evaluated when the timer fires, not when the walk starts.
    if (GameSetting::Get().i_CharacterPopupHUDForWalk >= engine::Random::Range(0, 100) && self) {
      ED_ShowWalkHUD.Raise(self.get());
    }
  });
}

// Shared walk of both path methods. turnThenCount picks when i_point_index advances: after the
// turn, counting the report at the start as well, or before the turn, skipping that report. Either
// way report 1 turns the figure to points[1]; afterwards the index stands at 2 in the first case
// and at 1 in the second.
void Character::WalkChain(const std::vector<engine::Vector3>& points, float turnTime, bool turnThenCount,
                          std::function<void()> arrived) {
  StopWalking();
  // The previous walk leaves its count behind, and the turns below index points with it.
  i_point_index = 0;
  SetTrigger("t_move");
  if (!points.empty()) TurnTowards(points.front(), turnTime);
  engine::Ref<Character> self(this);
  engine::TransformTweens::DoPath(transform(), points, PathDuration(points), 10)
      .SetEase(engine::Ease::Linear)
      .SetId(kMoveTween)
      .OnWaypointChange([self, points, turnTime, turnThenCount](int reached) {
        // Counting the start's report as well would keep a chain walker facing one waypoint
        // ahead of the one it walks to; the first turn already faces the first waypoint.
        if (!self || (!turnThenCount && reached == 0)) return;
        Character& me = *self;
        if (!turnThenCount) ++me.i_point_index;
        // Once the last waypoint has been counted the index equals the list size, and there is
        // nothing further to face.
        if (me.i_point_index >= 0 && me.i_point_index < static_cast<int>(points.size())) {
          me.TurnTowards(points[static_cast<std::size_t>(me.i_point_index)], turnTime).SetId(kMoveTween);
        }
        if (turnThenCount) ++me.i_point_index;
      })
      .OnComplete([self, arrived] {
        if (!self) return;
        self->SetTrigger("t_idle");
        arrived();
      });
}

void Character::MoveToPath(const std::vector<engine::Vector3>& points, PathCallback callback, bool b_random) {
  // The bubble timer is set from the same duration the walk will use, but it runs on its own and
  // is not tied to the walk's tweens.
  if (b_random) ScheduleWalkHUD(PathDuration(points));
  engine::Ref<Character> self(this);
  WalkChain(points, 0.3f, false, [self, callback]() mutable {
    if (callback) callback.Raise(self.get());
  });
}

void Character::MoveToPaths(const std::vector<engine::Vector3>& points, std::vector<engine::Vector3> onward,
                            PathsCallback callback) {
  engine::Ref<Character> self(this);
  // The figure does not walk the second list itself; the list travels inside the closure until
  // arrival and goes to the callback for the next leg.
  WalkChain(points, 0.2f, true, [self, onward = std::move(onward), callback]() mutable {
    if (callback) callback.Raise(self.get(), onward);
  });
}

void Character::DoGive(engine::ED_1Param<GameModel> callback) {
  // The upper bound is excluded, so n is 1, 2 or 3 and the clip Deliver01, Deliver02 or Deliver03.
  const int n = engine::Random::Range(1, 4);
  const std::string clip = "Deliver0" + std::to_string(n);
  UIAnimationEvent* hook = AnimationHook();
  // The clip is shared by every visitor: the earlier insert goes before the new one, so that
  // the hand-over fires once per playback.
  hook->RemoveAnimatorEvent(clip, kGiveKey);
  engine::Ref<Character> self(this);
  hook->AddAnimatorEvent(
      clip, kGiveKey,
      [self, callback]() mutable {
        // The model is read when the clip reaches 40% of its length, not when DoGive is called.
        if (self && callback) callback.Raise(self->en_GameModel);
      },
      0.4f, UIAnimationEvent::TimeAdd::Percent);
  if (an_Character) {
    // RandomGive carries the same n as the clip name, so the animator plays the clip that has just
    // received the event. It is set before the trigger so that the transition finds it.
    an_Character->SetFloat("RandomGive", static_cast<float>(n));
    an_Character->SetTrigger("t_give");
  }
}

void Character::RandomIdle() {
  if (!an_Character) return;
  // At place 4 the flag is left as it stands, yet a new idle number from 1 to 7 is still drawn.
  if (i_PointIndex != 4) an_Character->SetBool("b_IdleRandom", true);
  an_Character->SetFloat("RandomIdle", static_cast<float>(engine::Random::Range(1, 8)));
}

// Passing null just empties sCHHUD. An earlier bubble is forgotten here, not destroyed; CloseHUD
// does that.
void Character::AdoptHUD(engine::Component* hud) {
  sCHHUD = hud;
  if (hud != nullptr) hud->gameObject()->SetName(gameObject()->name());
}

void Character::CloseHUD() {
  if (sCHHUD) engine::Object::Destroy(sCHHUD->gameObject());
  // Forgetting the bubble makes a second call harmless.
  sCHHUD.reset();
}

}  // namespace game
