/*
 * Runs the loop from the home screen through a level and back. A touch asks the visitor queue for
 * the next visitor, whose hand-over callback builds the map and opens the HUD; the map's events
 * then drive the HUD until the safe opens or the player quits. Both endings go through LeaveLevel,
 * which hands the queue a callback that loads the home screen again. b_CanStartGame and
 * b_StartGame decide whether a touch counts, while temp_Map and temp_Award carry the chosen rows
 * to the map, the panels and the reports.
 */
#include "game/flow/GameScene.h"

#include "game/awards/GoldWinPanel.h"
#include "game/awards/WinPanel.h"
#include "game/exhibition/CharacterControl.h"
#include "game/flow/CameraControl.h"
#include "game/interface/HomePanel.h"
#include "game/numbers/LargeNumberController.h"
#include "game/platform/KivApplication.h"
#include "game/save/GameArchives.h"
#include "game/save/SKTools.h"
#include "game/scene/GamePanel.h"
#include "game/scene/MapControl.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/GameSetting.h"
#include "game/ui/GoldFlyPanel.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PoolManager.h"

#include "engine/anim/Animator.h"
#include "engine/core/Fields.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/services/PlayerPrefs.h"

#include <cmath>
#include <utility>

namespace game {

namespace {

using engine::PlayerPrefs;

engine::PerRun<engine::Ref<GameScene>> instance;

// Background volumes during a level and after it, both reached by a fade of kMusicFade.
constexpr float kQuietMusic = 0.02f;
constexpr float kHomeMusic = 0.5f;
constexpr float kMusicFade = 1.0f;
constexpr int kDevGold = 30;

// Looks the canvas up anew for each panel; without one it logs a warning and returns null as the
// parent.
engine::Transform* PanelParent() {
  engine::GameObject* canvas = engine::GameObject::Find(GameScene::kPanelParent);
  if (canvas == nullptr) engine::Log::Warning("No {} for the game scene's panels", GameScene::kPanelParent);
  return canvas != nullptr ? canvas->transform() : nullptr;
}

// Widens a count to the 64-bit integer that the event parameters use for numbers.
std::int64_t Int(int value) { return static_cast<std::int64_t>(value); }

}  // namespace

GameScene* GameScene::Instance() { return instance->get(); }

// Wires LevelChoice to its surroundings through callbacks, so the choice itself needs no direct
// access to the save, the tables or the random source. It is static because it initialises
// levelChoice_ while the scene object is still being constructed.
LevelChoice GameScene::SavedLevelChoice() {
  LevelChoice::Save save{
      .HasKey = [](const std::string& key) { return PlayerPrefs::HasKey(key); },
      .GetInt = [](const std::string& key, int fallback) { return PlayerPrefs::GetInt(key, fallback); },
      .SetInt = [](const std::string& key, int value) { PlayerPrefs::SetInt(key, value); },
      .AwardLevel = [](const AwardTemplate& row) { return GameArchives::GetAwardLevel(row); },
      .NextAwardCount =
          [](const AwardTemplate& row) {
            int lastCount = 0;
            int nextCount = 0;
            // Fills both ends of the range; only the upper one is passed on.
            GameArchives::GetAwardLevelRange(row, lastCount, nextCount);
            return nextCount;
          },
      .PlayerLevel =
          [] {
            // Without an experience row the player counts as level 0.
            const GameArchives::ExpRow exp = GameArchives::GetExpTemp();
            return exp ? exp->Level : 0;
          },
      .RandomAwardCount = [] { return GameArchives::Run().i_random_award_count; },
      .ResetRandomAwardCount = [] { GameArchives::Run().i_random_award_count = 0; },
  };
  LevelChoice::Tables tables{
      .Map = [](const std::string& key) { return MapTemplate::Tem(key); },
      .Award = [](const std::string& key) { return AwardTemplate::Tem(key); },
  };
  // The upper bound is exclusive: a call with 0 and 3 can give 0, 1 or 2.
  return LevelChoice(std::move(save), std::move(tables),
                     [](int minInclusive, int maxExclusive) { return engine::Random::Range(minInclusive, maxExclusive); });
}

void GameScene::DeclareFields(engine::Fields& f) {
  f.Add("an_SignGrup", &GameScene::an_SignGrup)
      .Add("t_MapParent", &GameScene::t_MapParent)
      .Add("sCameraControl", &GameScene::sCameraControl)
      .Add("sCharacterControl", &GameScene::sCharacterControl)
      .Add("Level", &GameScene::Level)
      .Add("Award", &GameScene::Award)
      .Add("Num", &GameScene::Num)
      .Add("Num2", &GameScene::Num2);
}

void GameScene::Awake() {
  SceneBase::Awake();
  // The renderer draws no shadows, so the shadow distance of the home view has no counterpart.
  SampleSound2D::PlayBackground("bgm02", 0);
  GameArchives::AnalyticsEvent("StartGameScene", {{"data", std::string("StartGameScene")}});
  // A later controller leaves the first one in place as long as that reference still holds.
  if (!*instance) *instance = engine::Ref<GameScene>(this);
  if (sCharacterControl) sCharacterControl->ED_CanCreatMap.Subscribe(this, &GameScene::CanCreatMap);
}

// Fills the treasure list before the home screen opens, since a touch there leads to LoadLevelMap,
// which draws from the list. Clearing it first keeps rows from appearing twice.
void GameScene::Start() {
  lis_AwardTemp.clear();
  for (const auto& [key, row] : AwardTemplate::Dic()) lis_AwardTemp.push_back(row);
  if (KivApplication* bridge = KivApplication::Find()) bridge->ShowBannerNoRemote(false);
  LoadHomeUI();
}

void GameScene::Update() {
  SceneBase::Update();
  if (KivApplication::s_DevMode) DevKeys();
}

void GameScene::SetSignOut(bool out) {
  if (an_SignGrup) an_SignGrup->SetBool("b_Out", out);
}

// Has two paths. With the HUD still present, as after a quit, the home panel is made only in the
// callback of the HUD's closing; otherwise it is made at once, and a treasure kept from the last
// level flies to it.
void GameScene::LoadHomeUI() {
  if (*b_ShowSignGrup) SetSignOut(false);
  if (sGamePanel) {
    // The callback holds a Ref and tests it, because the controller may be gone when the closing
    // ends. It also tests sHomePanel so that a panel made in the meantime is not doubled.
    engine::Ref<GameScene> self(this);
    PanelManager::Instance()->ClosePanel(
        sGamePanel.get(), PanelManager::CloseType::Animated,
        [self] {
          if (self && !self->sHomePanel) self->CreateHomePanel();
        },
        1, engine::Ease::Linear);
    return;
  }
  if (sHomePanel) return;
  CreateHomePanel();
  if (go_LastAward && sHomePanel) {
    sHomePanel->FlyAwardModel(go_LastAward.get());
    // Emptied so that the same treasure does not fly again on the next return home.
    go_LastAward = {};
  }
}

// Subscribes to the panel in the setup callback, which links its touches to OnTouchDown and its
// collection button to the sign.
void GameScene::CreateHomePanel() {
  engine::Ref<GameScene> self(this);
  sHomePanel = PanelManager::Instance()->Create<HomePanel>(
      kHomePanelPath, PanelParent(),
      [self](HomePanel* panel) {
        if (!self) return;
        panel->ED_OnClickLock.Subscribe(self.get(), &GameScene::OnClickLock);
        panel->ED_OnTouchDown.Subscribe(self.get(), &GameScene::OnTouchDown);
      },
      PanelManager::OpenType::FadeIn, 0.3f, engine::Ease::InOutSine);
}

void GameScene::OnTouchDown() {
  // Drops touches until the queue has reported ready, and further touches while a level is
  // starting or in play.
  if (b_StartGame || !b_CanStartGame) return;
  // The clock starts at the touch, so the time reported at the end includes the visitor's
  // hand-over.
  GameArchives::Run().s_start_game_time = SKTools::GetCurrentTime();
  if (sHomePanel) PanelManager::Instance()->ClosePanel(sHomePanel.get(), PanelManager::CloseType::FadeOutAndDestroy);
  b_StartGame = true;
  SetSignOut(true);
  // Cleared for the rest of the run, so LoadHomeUI and OnClickLock leave the sign alone from here
  // on. The sign has to be sent out before this.
  b_ShowSignGrup = false;
  if (!sCharacterControl) return;
  engine::Ref<GameScene> self(this);
  engine::ED_1Param<GameModel> handedOver;
  handedOver.Subscribe([self](GameModel model) {
    if (!self) return;
    // The map comes first because LoadGameUI reads the temp_Map chosen here for its event and for
    // the HUD.
    self->LoadLevelMap(model);
    self->LoadGameUI(model);
  });
  sCharacterControl->NextOne(handedOver);
}

void GameScene::CanCreatMap() { b_CanStartGame = true; }

void GameScene::OnClickLock(bool b_show) {
  if (*b_ShowSignGrup) SetSignOut(b_show);
}

// Picks the rows in order of precedence: the Level override, then the rule for the model. The
// choice starts from the previous level's rows, which stay if no branch applies.
void GameScene::LoadLevelMap(GameModel model) {
  e_GameModel = model;
  LevelChoice::Choice choice{temp_Map, temp_Award};
  if (!Level.empty()) {
    choice = levelChoice_.ChooseOverride(Level, Award, lis_AwardTemp);
  } else if (model == GameModel::Common) {
    const GameSetting& setting = GameSetting::Get();
    choice = levelChoice_.ChooseCommon(
        lis_AwardTemp,
        {setting.i_RandomHighGradeAward, setting.i_RandomHighGradeMaxExp, setting.i_LevelHighGradeAward}, choice);
  } else if (model == GameModel::GoldBox) {
    choice = levelChoice_.ChooseGoldBox();
  }
  temp_Map = choice.Map;
  temp_Award = choice.Award;
  // Both rows are needed, since BuildMap reads the prefab from one and gives the map both.
  if (!temp_Map || !temp_Award) {
    engine::Log::Error("No map or treasure could be chosen for the level");
    return;
  }
  GameArchives::Run().i_play_map_key = temp_Map->LevelPrefab;
  BuildMap();
}

// Creates the map from the pool and prepares it fully before starting it. The rows, the guide flag
// and the subscriptions must be in place before StartGame, or events raised during the start would
// find no listener.
void GameScene::BuildMap() {
  engine::GameObject* object = PoolManager::Instance()->CreatePool(temp_Map->LevelPrefab, PoolType::Map, t_MapParent.get());
  MapControl* map = object != nullptr ? object->GetComponent<MapControl>() : nullptr;
  if (map == nullptr) {
    engine::Log::Error("The level map {} has no MapControl", temp_Map->LevelPrefab);
    return;
  }
  sMapControl = engine::Ref<MapControl>(map);
  // Guidance is on for level indexes below 2: index 1 still has it, index 2 does not.
  map->b_Guide = GameArchives::LevelIndex() < 2;
  map->temp_Map = temp_Map;
  map->temp_Award = temp_Award;
  map->ED_OnFluctuate.Subscribe(this, &GameScene::OnFluctuate);
  map->ED_OnChangeTips.Subscribe(this, &GameScene::OnChangeTips);
  map->ED_OnUpdateProgressBar.Subscribe(this, &GameScene::OnUpdateProgressBar);
  map->ED_OnUnlockTimeStop.Subscribe(this, &GameScene::OnUnlockTimeStop);
  map->ED_OnAttainStandard.Subscribe(this, &GameScene::OnAttainStandard);
  if (sCameraControl) sCameraControl->ShowStartCamera(false);
  map->StartGame();
}

// Must follow LoadLevelMap, whose map row names the level in the event and is given to the HUD
// during its setup.
void GameScene::LoadGameUI(GameModel) {
  SampleSound2D::FadeBackground(kQuietMusic, kMusicFade);
  GameArchives::AnalyticsEvent("StartGame", {{"level", Int(GameArchives::LevelIndex())},
                                             {"map", temp_Map ? temp_Map->LevelPrefab : std::string()}});
  engine::Ref<GameScene> self(this);
  sGamePanel = PanelManager::Instance()->Create<GamePanel>(
      kGamePanelPath, PanelParent(),
      [self](GamePanel* panel) {
        if (!self) return;
        panel->temp_Map = self->temp_Map;
        panel->ED_OnClickOut.Subscribe(self.get(), &GameScene::OnClickOut);
        if (self->g_Tager) panel->OnChangeTips(self->i_TipsIndex, self->s_TipsStr, self->g_Tager.get());
      },
      PanelManager::OpenType::Animated, 1);
}

void GameScene::OnFluctuate(ShowRippleEffect::RippleImpactType type) {
  if (sGamePanel) sGamePanel->OnFluctuate(type);
}

void GameScene::OnChangeTips(int index, std::string str, engine::GameObject* tager) {
  if (!sGamePanel) return;
  sGamePanel->OnChangeTips(index, str, tager);
  i_TipsIndex = index;
  s_TipsStr = std::move(str);
  g_Tager = engine::Ref<engine::GameObject>(tager);
}

void GameScene::OnUpdateProgressBar(float value) {
  if (sGamePanel) sGamePanel->OnUpdateProgressBar(value);
}

void GameScene::OnUnlockTimeStop() {
  if (sGamePanel) sGamePanel->OnGameEnd(i_StarCount, i_GoldCount);
}

// The result panel is opened first, from the rows still held here. AddLevelIndex runs before
// EndGame, so the win events read the level index after that call, whereas StartGame read it
// before.
void GameScene::OnAttainStandard() {
  if (sGamePanel) {
    PanelManager::Instance()->ClosePanel(sGamePanel.get(), PanelManager::CloseType::Animated, {}, 1,
                                         engine::Ease::Linear);
  }
  OpenResultPanel();
  GameArchives::AddLevelIndex();
  EndGame(false);
}

// Copies rows and counts into locals, so the setup callbacks need the controller only for the
// subscription. A missing row becomes a default one.
void GameScene::OpenResultPanel() {
  engine::Ref<GameScene> self(this);
  // Generic because both result panels raise the same event but share no type here.
  auto subscribe = [self](auto* panel) {
    if (self) panel->ED_OnClickNextLevel.Subscribe(self.get(), &GameScene::OnClickNextLevel);
  };
  const AwardTemplate award = temp_Award ? *temp_Award : AwardTemplate{};
  if (*e_GameModel == GameModel::Common) {
    const MapTemplate map = temp_Map ? *temp_Map : MapTemplate{};
    const int stars = i_StarCount;
    PanelManager::Instance()->Create<WinPanel>(
        WinPanel::TemplatePath, PanelParent(),
        [=](WinPanel* panel) {
          panel->i_GetStar = stars;
          panel->temp_Award = award;
          panel->temp_Map = map;
          subscribe(panel);
        },
        PanelManager::OpenType::Animated, 1);
    return;
  }
  // The gold won equals the taps counted by the map: 25 taps give 25, and no map gives 0.
  const int taps = sMapControl ? sMapControl->i_ClickCount : 0;
  PanelManager::Instance()->Create<GoldWinPanel>(
      GoldWinPanel::TemplatePath, PanelParent(),
      [=](GoldWinPanel* panel) {
        panel->temp_Award = award;
        panel->i_getGold = taps;
        subscribe(panel);
      },
      PanelManager::OpenType::Animated, 1);
}

// A quit only brings the music back and is reported; a win also raises both counters and marks the
// map as achieved in the preferences.
void GameScene::EndGame(bool isOut) {
  SampleSound2D::FadeBackground(kHomeMusic, kMusicFade);
  if (!isOut) {
    GameArchives::Run().i_random_award_count += 1;
    GameArchives::Run().i_game_end_count += 1;
    if (temp_Map) PlayerPrefs::SetInt("Achieve_" + temp_Map->key, 1);
  }
  ReportLevelEnd(isOut);
}

void GameScene::ReportLevelEnd(bool isOut) const {
  const double elapsed = SKTools::GetCurrentTime() - GameArchives::Run().s_start_game_time;
  engine::Analytics::Params params = {{"level", Int(GameArchives::LevelIndex())},
                                      {"map", temp_Map ? temp_Map->LevelPrefab : std::string()},
                                      {"time", static_cast<std::int64_t>(std::floor(elapsed))},
                                      {"type", std::string(isOut ? "clickout" : "win")}};
  if (isOut) {
    GameArchives::AnalyticsEvent("OutGame", params);
    return;
  }
  // Stars are added for a win only, and the win goes out as two events with the same parameters.
  params.emplace_back("star", Int(i_StarCount));
  GameArchives::AnalyticsEvent("WinGame", params);
  GameArchives::AnalyticsEvent("fb_mobile_level_achieved", params);
}

void GameScene::OnClickNextLevel(engine::GameObject* go) {
  // Stored before LeaveLevel, whose callback leads to LoadHomeUI, where the treasure is picked up.
  go_LastAward = engine::Ref<engine::GameObject>(go);
  if (sMapControl) {
    sMapControl->EndGame();
    sMapControl->DoRecycle();
  }
  LeaveLevel();
}

// Leaves the HUD open, as LoadHomeUI closes it once the queue calls back. The start time is still
// this level's when EndGame reports, because only the next accepted touch replaces it.
void GameScene::OnClickOut() {
  if (sMapControl) {
    sMapControl->EndGame();
    sMapControl->DoExit();
  }
  LeaveLevel();
  EndGame(true);
}

// The level camera goes off with the map, so the home view comes back after a win as after a
// quit: the home screen is never left without a camera.
void GameScene::LeaveLevel() {
  if (sCameraControl) sCameraControl->ShowStartCamera(true);
  // Both flags are reset together so that OnTouchDown accepts a touch again.
  b_CanStartGame = true;
  b_StartGame = false;
  if (!sCharacterControl) return;
  engine::Ref<GameScene> self(this);
  engine::ED_Void home;
  home.Subscribe([self] {
    if (self) self->LoadHomeUI();
  });
  sCharacterControl->ExitFirstOne(home);
}

void GameScene::RandomAward() {
  std::vector<AwardTemplate::RowPtr> rows;
  for (const AwardTemplate::RowPtr& row : lis_AwardTemp) {
    if (row->AwardLevel < 14) rows.push_back(row);
  }
  if (rows.empty()) return;
  // Expects Probability to rise along the list, so the first and last rows bound the draw; the
  // added 1 makes the last value reachable.
  const int p = engine::Random::Range(rows.front()->Probability, rows.back()->Probability + 1);
  AwardTemplate::RowPtr drawn;
  // Walks back from the end while p lies below the row's value and keeps the last row passed. With
  // 10, 20, 30 and p = 15 it passes 30 and 20, stops at 10 and draws 20.
  for (auto row = rows.rbegin(); row != rows.rend() && p < (*row)->Probability; ++row) drawn = *row;
  if (drawn) engine::Log::Error("{}", drawn->AwardModel);
}

void GameScene::DevKeys() {
  if (engine::Input::GetKeyDown("n") && sMapControl) sMapControl->OnUnlock({});
  // The empty callback moves the queue on without loading a level.
  if (engine::Input::GetKeyDown("s") && sCharacterControl) sCharacterControl->NextOne({});
  if (engine::Input::GetKeyDown("a") && sHomePanel) {
    const engine::Vector3 start = sHomePanel->transform()->position();
    PanelManager::Instance()->Create<GoldFlyPanel>(GoldFlyPanel::TemplatePath, PanelParent(), [start](GoldFlyPanel* panel) {
      panel->StartPoint = start;
      panel->GoldCount = kDevGold;
    });
  }
  if (engine::Input::GetKeyDown("b")) {
    if (auto number = LargeNumberController::ToScientificCountForTemp(Num, false)) {
      engine::Log::Error("{}", LargeNumberController::ToText(LargeNumberController::Multiplication(*number, Num2)));
    }
    // Loads a map whether or not Num could be read, bypassing the queue and the HUD.
    LoadLevelMap(GameModel::Common);
  }
}

}  // namespace game
