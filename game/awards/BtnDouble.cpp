/*
 * Keeps the hall's boost indicator and music pitch in step with the boosts. Start sets both once
 * and then starts a repeating Refresh, which polls the boosts, compares the speed state with the
 * one remembered in b_speed and touches the music only when it changed. A press opens the boost
 * panel, which reuses ShowMultiplier for its own icons. In development mode Update also reads
 * touches and keys that grant boosts or unlock treasures.
 */
#include "game/awards/BtnDouble.h"

#include "game/awards/Boosts.h"
#include "game/awards/BuffPanel.h"
#include "game/platform/KivApplication.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/AwardTemplate.h"
#include "game/ui/PanelManager.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"

namespace game {
namespace {

constexpr const char* kPanelParent = "UICanva/Canvas";
constexpr int kDevTouches = 5;

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void BtnDouble::DeclareFields(engine::Fields& f) {
  f.Add("go_X0", &BtnDouble::go_X0)
      .Add("go_X2", &BtnDouble::go_X2)
      .Add("go_X4", &BtnDouble::go_X4)
      .Add("go_X6", &BtnDouble::go_X6);
}

void BtnDouble::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &BtnDouble::OnClick);
  // Refresh sets the pitch only on a change, so the starting pitch is set here for either state
  // and b_speed is seeded to match.
  b_speed = Boosts::IsRunning(Boosts::kDoubleSpeed);
  SetMusicPitch(b_speed);
  Refresh();
  // The first repeat comes after a second, hence the direct call before it.
  InvokeRepeating("Refresh", [this] { Refresh(); }, 1.0f, 1.0f);
}

void BtnDouble::Refresh() {
  b_time = Boosts::IsRunning(Boosts::kDoubleTime);
  const bool speed = Boosts::IsRunning(Boosts::kDoubleSpeed);
  b_earnings = Boosts::IsRunning(Boosts::kDoubleEarnings);
  // The comparison must come before b_speed is overwritten, or a change would never be noticed.
  if (speed != b_speed) SetMusicPitch(speed);
  b_speed = speed;
  ShowMultiplier(go_X0, go_X2, go_X4, go_X6);
}

void BtnDouble::ShowMultiplier(const engine::Ref<engine::GameObject>& x0, const engine::Ref<engine::GameObject>& x2,
                               const engine::Ref<engine::GameObject>& x4, const engine::Ref<engine::GameObject>& x6) {
  // The multiplier is read once, so a boost expiring midway cannot leave two icons shown, or none.
  const int m = Boosts::Multiplier();
  SetActive(x0, m == 0);
  SetActive(x2, m == 2);
  SetActive(x4, m == 4);
  SetActive(x6, m == 6);
}

void BtnDouble::SetMusicPitch(bool fast) {
  if (engine::AudioSource* music = SampleSound2D::GetBackground()) music->SetPitch(fast ? kFastPitch : 1.0f);
}

void BtnDouble::OnClick() {
  engine::GameObject* parent = engine::GameObject::Find(kPanelParent);
  if (parent == nullptr) {
    engine::Log::Warning("No {} for the boost panel", kPanelParent);
    return;
  }
  PanelManager::Instance()->Create<BuffPanel>(BuffPanel::kTemplatePath, parent->transform(), {},
                                              PanelManager::OpenType::Animated, 1.0f);
}

void BtnDouble::OnDestroy() { SetMusicPitch(false); }

void BtnDouble::Update() {
  if (KivApplication::s_DevMode) DevKeys();
}

void BtnDouble::DevKeys() {
  // Held five-finger touches add a batch of every boost in each frame they are held.
  if (engine::Input::touchCount() == kDevTouches) {
    // At 60 frames per second, holding the touch for one second grants each boost 60 times.
    Boosts::Grant(Boosts::kDoubleEarnings);
    Boosts::Grant(Boosts::kDoubleTime);
    Boosts::Grant(Boosts::kDoubleSpeed);
  }
  // A key counts once per press, unlike the held touch above.
  if (engine::Input::GetKeyDown("t")) Boosts::Grant(Boosts::kDoubleTime);
  if (engine::Input::GetKeyDown("y")) Boosts::Grant(Boosts::kDoubleSpeed);
  if (engine::Input::GetKeyDown("u")) Boosts::Grant(Boosts::kDoubleEarnings);
  if (engine::Input::GetKeyDown("k")) {
    for (const auto& [key, row] : AwardTemplate::Dic()) GameArchives::UnlockModel(*row, 0);
  }
}

}  // namespace game
