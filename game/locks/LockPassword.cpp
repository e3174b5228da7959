#include "game/locks/LockPassword.h"

#include "game/sound/SampleSound2D.h"
#include "game/startup/GameSetting.h"
#include "game/startup/StringTemplate.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"

#include <algorithm>

namespace game {
namespace {

void SetLamp(const engine::Ref<engine::Animator>& lamp, bool open) {
  if (engine::Animator* animator = lamp.get()) animator->SetBool("b_Open", open);
}

/// A combination row's digit for wheel index; a row holds four, so later wheels get 0.
int DigitOf(const PasswordTemplate& row, int index) {
  switch (index) {
    case 0: return row.PasswordA;
    case 1: return row.PasswordB;
    case 2: return row.PasswordC;
    case 3: return row.PasswordD;
    default: return 0;
  }
}

/// Start digits run from 0 to 8 and never show the wheel's correct digit.
int DrawStartPassword(int correct) {
  int password = 0;
  do {
    password = engine::Random::Range(0, 9);
  } while (password == correct);
  return password;
}

}  // namespace

void LockPassword::DeclareFields(engine::Fields& f) {
  LockControl::DeclareFields(f);
  f.Add("lis_PasswordData", &LockPassword::lis_PasswordData);
}

void LockPassword::StartLock() {
  const PasswordTemplate::RowPtr row = DrawCombination();
  std::string hint;
  if (row) {
    if (const StringTemplate::RowPtr text = StringTemplate::Tem(row->HintConundrum)) hint = text->text;
  }
  for (int i = 0; i < static_cast<int>(lis_PasswordData.size()); ++i) SetUpWheel(i, row.get(), hint);
}

PasswordTemplate::RowPtr LockPassword::DrawCombination() const {
  const int wheels = static_cast<int>(lis_PasswordData.size());
  std::vector<PasswordTemplate::RowPtr> rows = PasswordTemplate::Lis();
  std::erase_if(rows, [wheels](const PasswordTemplate::RowPtr& row) { return row->PasswordCount != wheels; });
  if (rows.empty()) {
    // Without a riddle the wheels still turn; every digit of the combination is then 0.
    engine::Log::Error("LockPassword \"{}\": no PasswordTemplate row for {} wheels", gameObject()->name(), wheels);
    return nullptr;
  }
  return rows[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(rows.size())))];
}

void LockPassword::SetUpWheel(int index, const PasswordTemplate* row, const std::string& hint) {
  PasswordData& data = lis_PasswordData[static_cast<std::size_t>(index)];
  TouchPassRotate* wheel = data.sTouchPassRotate.get();
  if (wheel == nullptr) {
    engine::Log::Error("LockPassword \"{}\": lis_PasswordData[{}] has no wheel", gameObject()->name(), index);
    return;
  }
  wheel->i_Index = index;
  wheel->ED_OnTouchDown.Subscribe(this, &LockPassword::OnTouchDown);
  wheel->ED_OnTouchUp.Subscribe(this, &LockPassword::OnTouchUp);
  const int correct = row ? DigitOf(*row, index) : 0;
  wheel->i_UnPassWord = correct;
  data.i_UnLockPassword = correct;
  data.s_Tips = hint;
  wheel->InitStartPassword(DrawStartPassword(correct));
}

// A safe with several combination locks shows the riddle of the one now played: becoming the
// active lock brings its first wheel's riddle back to the HUD.
void LockPassword::TouchUnLock(bool relieve) {
  for (PasswordData& data : lis_PasswordData) {
    if (TouchPassRotate* wheel = data.sTouchPassRotate.get()) wheel->b_RelieveTouch = relieve;
  }
  if (!relieve && !lis_PasswordData.empty() && !lis_PasswordData.front().s_Tips.empty()) OnTouchDown(0);
}

void LockPassword::OnTouchDown(int index) {
  if (index < 0 || index >= static_cast<int>(lis_PasswordData.size())) return;
  const PasswordData& data = lis_PasswordData[static_cast<std::size_t>(index)];
  MapControlBase* map = sMapControl.get();
  TouchPassRotate* wheel = data.sTouchPassRotate.get();
  if (map && wheel) map->OnChangeTips(index, data.s_Tips, wheel->g_TipsTager.get());
}

void LockPassword::OnTouchUp(int index, int password) {
  if (index < 0 || index >= static_cast<int>(lis_PasswordData.size())) return;
  PasswordData& data = lis_PasswordData[static_cast<std::size_t>(index)];
  i_UnlockCount = OpenCount();
  if (password == data.i_UnLockPassword) {
    Open(data);
  } else if (data.b_Unlocked) {
    Close(data);
  }
}

void LockPassword::UpdateLock() {
  i_UnlockCount = OpenCount();
  const float holdTime = Settings().f_UnLockTime;
  for (PasswordData& data : lis_PasswordData) {
    const TouchPassRotate* wheel = data.sTouchPassRotate.get();
    if (wheel == nullptr) continue;
    if (wheel->i_PassWord != data.i_UnLockPassword) {
      Close(data);
      data.f_UnlockTime = 0.0f;
      continue;
    }
    if (data.f_UnlockTime == 0.0f) SampleSound2D::PlayEffect("Hit03");
    data.f_UnlockTime += engine::Time::deltaTime();
    if (data.f_UnlockTime >= holdTime && !data.b_Unlocked) Open(data);
  }
}

int LockPassword::OpenCount() const {
  return static_cast<int>(std::count_if(lis_PasswordData.begin(), lis_PasswordData.end(),
                                        [](const PasswordData& data) { return data.b_Unlocked; }));
}

void LockPassword::Open(PasswordData& data) {
  if (!data.b_Unlocked) {
    SampleSound2D::PlayEffect("Correct");
    data.b_Unlocked = true;
  }
  // The lock opens with its last wheel, counted now: a wheel opened earlier in the same pass, or
  // a release on a wheel that was open already, must neither hold the lock shut nor open it early.
  i_UnlockCount = OpenCount();
  if (i_UnlockCount < static_cast<int>(lis_PasswordData.size())) {
    SetLamp(data.an_ShowLigth, true);
  } else {
    OpenLock(data);
  }
}

void LockPassword::Close(PasswordData& data) {
  data.b_Unlocked = false;
  SetLamp(data.an_ShowLigth, false);
}

void LockPassword::OpenLock(PasswordData& last) {
  TouchUnLock(true);
  OnUnlock([lamp = last.an_ShowLigth] { SetLamp(lamp, true); });
}

}  // namespace game
