#include "game/application/GameApplication.h"

#include "game/flow/GameScene.h"
#include "game/numbers/LargeNumberController.h"
#include "game/platform/KivApplicationAndroidImp.h"
#include "game/platform/KivMoreGame.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/sound/Sound2DKey2AudioProxy.h"
#include "game/startup/GameSetting.h"
#include "game/startup/LoadingScene.h"
#include "game/startup/MessageTemplate.h"
#include "game/ui/PopupTipsPanel.h"
#include "game/ui/TimerManager.h"

#include "engine/core/Application.h"
#include "engine/core/Clock.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/PerRun.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/PrefsError.h"
#include "engine/services/RemoteSettings.h"

#include <algorithm>
#include <string>
#include <vector>

namespace game {
namespace {

constexpr const char* kTypeName = "GameApplication";

engine::PerRun<engine::Ref<KivApplication>> instance;

// The action stamped when the player leaves the game.
constexpr const char* kOutLineTime = "OutLineTime";

// What the player is told about the save, each at most once a run, shown when the screen has a
// place for tips.
struct SaveNotices {
  std::vector<std::string> pending;
  bool toldSaveFailure = false;
  bool toldSetAside = false;
};
engine::PerRun<SaveNotices> notices;

std::string FirstMessage(const std::string& key) {
  auto row = MessageTemplate::Tem(key);
  if (!row || row->textList.empty() || !row->textList.front()) return {};
  return row->textList.front()->text;
}

}  // namespace

std::string GameApplication::StartupScene = "GameScene";

KivApplication* GameApplication::Instance() {
  if (KivApplication* existing = instance->get()) return existing;
  const engine::ComponentType* type = engine::ComponentTypes::Find(kTypeName);
  engine::GameObject* holder = engine::GameObject::Create(kTypeName);
  if (type == nullptr) return holder->AddComponent<GameApplication>();
  return dynamic_cast<KivApplication*>(holder->Attach(type->create(), type->updateMask));
}

void GameApplication::UseNativeBridge() {
#if !defined(__ANDROID__)
  engine::ComponentTypes::Register<GameApplicationOn<KivApplicationAndroidImp>>(kTypeName);
#endif
}

template <class Bridge>
void GameApplicationOn<Bridge>::Awake() {
  *instance = this;
  Bridge::Awake();
  engine::Application::SetTargetFrameRate(60);
  GameSetting::Get();  // loaded now, so a settings file with problems is reported at start
  SampleSound2D::Run().OnKey2Audio = &Sound2DKey2AudioProxy::OnKey2Audio;
  SampleSound2D::Run().OnKey2AudioNoParam = &Sound2DKey2AudioProxy::OnKey2AudioNoParam;
  engine::PlayerPrefs::OnSaveFailed(
      [this](const engine::PrefsError& error) { OnSaveFailed(error.reason() == engine::PrefsError::Reason::DiskFull); });
  this->Login();
  // The time since the last quit or loss of focus is banked once, here; the stamp moves on, so
  // a focus event that the platform sends at start-up finds nothing more to bank. The archive
  // comes first: the first start of a save clears it, and the bank must outlive that.
  GameArchives::Inst();
  BankOfflineTime();
  GameArchives::SetActionTime(kOutLineTime);
  engine::Input::SetMultiTouchEnabled(false);
  GameArchives::AnalyticsEvent("OpenGame", {{"data", std::string("OpenGame")}});
  GameScene::b_ShowSignGrup = true;
  KivMoreGame::Instance()->Fetch();
  if (!GameApplication::StartupScene.empty()) LoadingScene::GotoScene(GameApplication::StartupScene, "LoadingScene");
}

template <class Bridge>
void GameApplicationOn<Bridge>::Start() {
  if (engine::RemoteSettings::GetInt("about_outline_Earning_test", 0) != 1) return;
  TimerManager::Instance()
      ->DoTime(1, 1, [] { CurrencyController::CreditBalance(GameArchives::Run().lis_Earnings); })
      ->SetId(std::string("OnlineEarning"));
}

template <class Bridge>
void GameApplicationOn<Bridge>::Update() {
  if (!notices->toldSetAside && engine::PlayerPrefs::IsOpen() && !engine::PlayerPrefs::SetAsideRows().empty()) {
    notices->toldSetAside = true;
    notices->pending.emplace_back(GameApplication::SetAsideTip);
  }
  if (notices->pending.empty() || engine::GameObject::Find(PopupTipsPanel::ParentPath) == nullptr) return;
  std::string text;
  for (const std::string& line : notices->pending) text += (text.empty() ? "" : "\n") + line;
  notices->pending.clear();
  PopupTipsPanel::PopupTips(text);
}

// A failed save keeps its changes pending; the next save point, focus loss or quit tries again.
template <class Bridge>
void GameApplicationOn<Bridge>::OnSaveFailed(bool diskFull) {
  if (notices->toldSaveFailure) return;
  notices->toldSaveFailure = true;
  notices->pending.emplace_back(diskFull ? GameApplication::DiskFullTip : GameApplication::SaveFailedTip);
}

template <class Bridge>
void GameApplicationOn<Bridge>::OnApplicationFocus(bool hasFocus) {
  this->ClearAllLocalNotifications();
  if (hasFocus) {
    BankOfflineTime();
    engine::Time::SetTimeScale(1);
  } else {
    LeaveForBackground();
    engine::Time::SetTimeScale(0);
    engine::PlayerPrefs::Save();
  }
}

template <class Bridge>
void GameApplicationOn<Bridge>::OnApplicationQuit() {
  GameArchives::SetActionTime(kOutLineTime);
  engine::PlayerPrefs::Save();  // a save that failed earlier is tried once more
}

template <class Bridge>
void GameApplicationOn<Bridge>::BankOfflineTime() {
  const double offline = GameArchives::GetActionTime(kOutLineTime, 0);
  const GameSetting& setting = GameSetting::Get();
  const int minimum = setting.i_MinTimeEarnings;
  const int cap = setting.i_MaxEarningsTime_Test;
  if (offline <= minimum) return;
  const double banked = engine::PlayerPrefs::GetInt("outline_earnings_time", 0) + offline;
  engine::PlayerPrefs::SetInt("outline_earnings_time", static_cast<int>(std::min<double>(banked, cap)));
}

template <class Bridge>
void GameApplicationOn<Bridge>::LeaveForBackground() {
  this->AddCommonLocalNotifications(FirstMessage("notify:nextday"), FirstMessage("notify:thirdday"),
                              FirstMessage("notify:fourthday"));
  const std::string counter = GameArchives::DailyLevelKey();
  GameArchives::AnalyticsEvent("backgroud", {{"level", static_cast<std::int64_t>(GameArchives::LevelIndex())},
                                             {"daygame", static_cast<std::int64_t>(engine::PlayerPrefs::GetInt(counter, 1))},
                                             {"lastmap", GameArchives::Run().i_play_map_key}});
  GameArchives::SetActionTime(kOutLineTime);
}

template <class Bridge>
void GameApplicationOn<Bridge>::OnDestroy() {
  if (instance->get() == this) {
    instance->reset();
    engine::PlayerPrefs::OnSaveFailed(nullptr);
  }
  Bridge::OnDestroy();
}

template class GameApplicationOn<KivApplicationImp>;
#if !defined(__ANDROID__)
template class GameApplicationOn<KivApplicationAndroidImp>;
#endif

}  // namespace game
