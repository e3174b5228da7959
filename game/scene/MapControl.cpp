/*
 * Plays one level from the opening of its locks to the win report. Awake finds the animation hook,
 * Start prepares the treasure, locks and named box moments, and StartGame begins play. Each lock
 * reports through OnUnlock, which moves the turn on; the last one triggers "win" on the box. From
 * there the animation takes over: its moments call back to release the held callback and, at the
 * end of the opening clip, to raise the win event.
 */
#include "game/scene/MapControl.h"

#include "game/platform/Haptics.h"
#include "game/sound/SampleSound2D.h"
#include "game/ui/PoolManager.h"
#include "game/ui/TimerManager.h"
#include "game/ui/UIAnimationEvent.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace game {
namespace {

constexpr const char* kPlaySoundKey = "PlaySound";
constexpr const char* kGameEndKey = "GameEnd";

/// Raises a once-only event and empties it, so that it fires at most once per map.
template <class Event>
void RaiseOnce(Event& event) {
  if (event.empty()) return;
  event.Raise();
  event.Clear();
}

}  // namespace

void LockData::DeclareFields(engine::Fields& f) {
  f.Add("sLockControl", &LockData::sLockControl).Add("f_UnLockAngle", &LockData::f_UnLockAngle);
}

void MapControl::DeclareFields(engine::Fields& f) {
  f.Add("an_Box", &MapControl::an_Box)
      .Add("g_ItemPoint", &MapControl::g_ItemPoint)
      .Add("g_GameCamera", &MapControl::g_GameCamera)
      .Add("lis_LockData", &MapControl::lis_LockData);
}

void MapControl::Awake() {
  engine::Animator* box = an_Box.get();
  if (box == nullptr) {
    engine::Log::Warning("MapControl \"{}\": no box animator (an_Box)", gameObject()->name());
    return;
  }
  // An existing hook is reused, so moments end up on the box's own component. Without a box the
  // hook stays null, and the methods that register moments skip that work.
  UIAnimationEvent* hook = box->gameObject()->GetComponent<UIAnimationEvent>();
  if (hook == nullptr) hook = box->gameObject()->AddComponent<UIAnimationEvent>();
  sAnimationEvent = hook;
}

void MapControl::StartGame() {
  if (UIAnimationEvent* hook = sAnimationEvent.get()) {
    engine::Ref<MapControl> self(this);
    // The clip name comes from the lock count, such as "open_3" for three locks, and the later
    // removal must build the same name. The two moments sit at 50% and 100% of the clip.
    hook->AddAnimatorEventByControllerName(
        OpenClipName(), kPlaySoundKey, [self] { if (self) self->PlaySound(); }, 0.5f,
        UIAnimationEvent::TimeAdd::Percent);
    hook->AddAnimatorEventByControllerName(
        OpenClipName(), kGameEndKey, [self] { if (self) self->Unlock(); }, 1.0f, UIAnimationEvent::TimeAdd::Percent);
  }
  SetBoxTrigger("start");
  if (engine::GameObject* camera = g_GameCamera.get()) camera->SetActive(true);
  NextCamera();
}

void MapControl::Start() {
  PlaceAward();
  PrepareLocks();
  SetBoxInteger("doorcount", LockCount());
  RegisterBoxMoments();
}

// Without an item point or a treasure row the safe simply stays empty.
void MapControl::PlaceAward() {
  engine::GameObject* itemPoint = g_ItemPoint.get();
  if (itemPoint == nullptr || !temp_Award) return;
  if (PoolManager* pool = PoolManager::Instance()) {
    pool->CreatePool(temp_Award->AwardModel, PoolType::Award, itemPoint->transform());
  }
}

void MapControl::PrepareLocks() {
  for (std::size_t k = 0; k < lis_LockData.size(); ++k) {
    LockData& data = lis_LockData[k];
    // This replaces any angle from the content, and is drawn before the null check, so a missing
    // lock still uses up one random number.
    data.f_UnLockAngle = static_cast<float>(engine::Random::Range(0, 360));
    LockControl* lock = data.sLockControl.get();
    if (lock == nullptr) {
      engine::Log::Warning("MapControl \"{}\": lis_LockData[{}] has no lock", gameObject()->name(), k);
      continue;
    }
    lock->sMapControl = this;
    lock->temp_Map = temp_Map;
    // Just the first lock can be guided, so the three guide steps are subscribed once per map.
    if (k == 0 && b_Guide) {
      lock->b_Guide = true;
      lock->ED_GuideOneEnd.Subscribe(this, &MapControl::GuideOneEnd);
      lock->ED_GuideTwoEnd.Subscribe(this, &MapControl::GuideTwoEnd);
      lock->ED_GuideThreeEnd.Subscribe(this, &MapControl::GuideThreeEnd);
    }
  }
}

void MapControl::RegisterBoxMoments() {
  UIAnimationEvent* hook = sAnimationEvent.get();
  if (hook == nullptr) return;
  // The hook lives on the box, which may outlast this component by a frame; each call checks.
  engine::Ref<MapControl> self(this);
  const std::pair<const char*, void (MapControl::*)()> moments[] = {
      {"TurnOnTheLight", &MapControl::TurnOnTheLight},
      {"RecycleObj", &MapControl::RecycleObj},
      {"CreateShake", &MapControl::CreateShake},
      {"CloseDoor", &MapControl::CloseDoor},
  };
  for (const auto& moment : moments) {
    // The method pointer is copied into the closure because the table is local and gone when the
    // moment fires.
    hook->SetCallBackEvent(moment.first, [self, method = moment.second] {
      if (MapControl* map = self.get()) (map->*method)();
    });
  }
}

// The argument is false just for the lock whose turn it is. With two locks, StartGame picks lock
// 0, the first OnUnlock picks lock 1, and the second passes true to both and returns false.
bool MapControl::NextCamera() {
  for (int k = 0; k < LockCount(); ++k) {
    if (LockControl* lock = lis_LockData[k].sLockControl.get()) lock->TouchUnLock(k != i_CameraNum);
  }
  if (i_CameraNum < LockCount()) {
    ++i_CameraNum;
    return true;
  }
  return false;
}

void MapControl::OnUnlock(std::function<void()> callback) {
  // Once the game has ended, further reports must not raise the count or trigger "win" again.
  if (b_IsGameEnd) return;
  SetGuideBool("b_close", true);
  ++i_Unlock;
  SetBoxInteger("unlock", i_Unlock);
  if (i_Unlock >= LockCount()) {
    b_IsGameEnd = true;
    SetBoxTrigger("win");
    RaiseOnce(ED_OnUnlockTimeStop);
    // The last callback waits for TurnOnTheLight. With three locks, the first two callbacks run at
    // once, before the turn moves on, and the third is held.
    if (callback) ED_LockCallback.Subscribe(std::move(callback));
  } else if (callback) {
    callback();
  }
  NextCamera();
}

void MapControl::OnFluctuate(ShowRippleEffect::RippleImpactType type) {
  if (!ED_OnFluctuate.empty()) ED_OnFluctuate.Raise(type);
}

void MapControl::OnChangeTips(int index, std::string str, engine::GameObject* tager) {
  if (!ED_OnChangeTips.empty()) ED_OnChangeTips.Raise(index, std::move(str), tager);
}

void MapControl::OnUpdateProgressBar(float value) {
  if (!ED_OnUpdateProgressBar.empty()) ED_OnUpdateProgressBar.Raise(value);
}

// Hiding the camera leaves the map in place; its removal is left to RecycleObj.
void MapControl::EndGame() {
  if (engine::GameObject* camera = g_GameCamera.get()) camera->SetActive(false);
}

void MapControl::DoRecycle() { SetBoxTrigger("recycle"); }

void MapControl::DoExit() { SetBoxTrigger("exit"); }

void MapControl::GuideOneEnd() { SetGuideBool("b_one", true); }

void MapControl::GuideTwoEnd(bool b) { SetGuideBool("b_two", b); }

void MapControl::GuideThreeEnd(bool b) { SetGuideBool("b_win", b); }

void MapControl::TurnOnTheLight() {
  // Raising also empties the event, so a repeated light moment does not run the callback twice.
  if (b_IsGameEnd) RaiseOnce(ED_LockCallback);
}

void MapControl::PlaySound() {
  // The opening clip is shared by every map with this box; the moment must not outlive this map.
  if (UIAnimationEvent* hook = sAnimationEvent.get()) {
    hook->RemoveAnimatorEventByControllerName(OpenClipName(), kPlaySoundKey);
  }
  SampleSound2D::PlayEffect("Unpacking");
  Taptic(TapticImpactType::Heavy);
  if (TimerManager* timers = TimerManager::Instance()) {
    // These timers capture nothing from the map, so the haptics can finish even if it is destroyed
    // first. The pattern is heavy at once, light at 0.3 s and medium at 0.6 s.
    timers->DoTime(0.3f, [] { Taptic(TapticImpactType::Light); });
    timers->DoTime(0.6f, [] { Taptic(TapticImpactType::Medium); });
  }
}

// The win is reported here and not in OnUnlock, so listeners hear of it after the opening clip,
// while the clock-stop event has already gone out when the last lock opened.
void MapControl::Unlock() {
  if (UIAnimationEvent* hook = sAnimationEvent.get()) {
    hook->RemoveAnimatorEventByControllerName(OpenClipName(), kGameEndKey);
  }
  b_IsGameEnd = true;
  RaiseOnce(ED_OnAttainStandard);
}

void MapControl::CreateShake() {
  if (b_Guide) {
    if (TimerManager* timers = TimerManager::Instance()) {
      engine::Ref<MapControl> self(this);
      // The map may be destroyed during the 0.2 s wait, so the reference is checked again before
      // the panel opens.
      timers->DoTime(0.2f, [self] {
        if (MapControl* map = self.get()) map->OpenGuidePanel();
      });
    }
  }
  SampleSound2D::PlayEffect("Drop");
  Taptic(TapticImpactType::Heavy);
}

void MapControl::OpenGuidePanel() {
  engine::GameObject* canvas = engine::GameObject::Find("UICanva/Canvas");
  PoolManager* pool = PoolManager::Instance();
  if (canvas == nullptr || pool == nullptr) {
    engine::Log::Warning("MapControl: no \"UICanva/Canvas\" for the guide panel");
    return;
  }
  if (engine::GameObject* panel = pool->CreatePool("UI/Prefabs/GuidePanel", canvas->transform())) {
    // From here on the guide steps reach the panel's animator.
    an_GuidePanel = panel->GetComponent<engine::Animator>();
  }
}

void MapControl::CloseDoor() {
  // Without a map row there is no sound, but the haptic still plays.
  if (temp_Map) SampleSound2D::PlayEffect(temp_Map->SoundCloseDoor);
  Taptic(TapticImpactType::Medium);
}

void MapControl::RecycleObj() { engine::Object::Destroy(gameObject()); }

void MapControl::SetGuideBool(const std::string& name, bool value) {
  // Without a panel the value is dropped, not kept for later. OnUnlock relies on this, as it sets
  // "b_close" on unguided maps too.
  if (engine::Animator* guide = an_GuidePanel.get()) guide->SetBool(name, value);
}

void MapControl::SetBoxTrigger(const std::string& name) {
  // A missing box is ignored, so locks are still counted and the turn still moves on.
  if (engine::Animator* box = an_Box.get()) box->SetTrigger(name);
}

void MapControl::SetBoxInteger(const std::string& name, int value) {
  if (engine::Animator* box = an_Box.get()) box->SetInteger(name, value);
}

void MapControl::Taptic(TapticImpactType type) {
  Haptics::Impact(type);
}

}  // namespace game
