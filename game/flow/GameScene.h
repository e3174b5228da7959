#pragma once

#include "game/exhibition/GameModel.h"
#include "game/locks/ShowRippleEffect.h"
#include "game/scene/LevelChoice.h"
#include "game/scene/SceneBase.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/MapTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/PerRun.h"
#include "engine/core/Ref.h"

#include <string>
#include <vector>

namespace engine {
class Animator;
class Fields;
class Transform;
}  // namespace engine

namespace game {

class CameraControl;
class CharacterControl;
class GamePanel;
class HomePanel;
class MapControl;

/// The game scene's controller and the heart of the game loop: the home screen with its queue of
/// visitors, the level a visitor's safe brings (map, treasure and HUD), the result panel when the
/// safe opens, and the way back home.
class GameScene : public SceneBase {
 public:
  static constexpr const char* kHomePanelPath = "UI/Prefabs/HomePanel";
  static constexpr const char* kGamePanelPath = "UI/Prefabs/GamePanel";
  static constexpr const char* kPanelParent = "UICanva/Canvas";

  /// Kind of safe of the level in play.
  static inline engine::PerRun<GameModel> e_GameModel{GameModel::Common};
  /// The home screen's sign shows until the first level of the run starts.
  static inline engine::PerRun<bool> b_ShowSignGrup{true};
  /// The first controller created.
  static GameScene* Instance();

  static void DeclareFields(engine::Fields& f);

  void Awake() override;
  void Start() override;
  void Update() override;

  /// Shows the home screen: the sign, the home panel (after the level HUD has closed).
  void LoadHomeUI();
  /// A touch on the home screen: the next visitor steps up and hands over a safe.
  void OnTouchDown();
  /// Chooses the map and the treasure of the level and builds the map.
  void LoadLevelMap(GameModel model);
  /// Opens the level HUD.
  void LoadGameUI(GameModel model);
  /// The visitor queue is ready.
  void CanCreatMap();
  /// The collection panel opened (true) or closed (false): the sign makes way for it.
  void OnClickLock(bool b_show);

  void OnFluctuate(ShowRippleEffect::RippleImpactType type);
  void OnChangeTips(int index, std::string str, engine::GameObject* tager);
  void OnUpdateProgressBar(float value);
  /// The last lock opened: the level clock stops and the stars are known.
  void OnUnlockTimeStop();
  /// The safe has opened: the level is won.
  void OnAttainStandard();
  /// The result panel's continue, with the treasure kept (or none).
  void OnClickNextLevel(engine::GameObject* go);
  /// The level HUD's quit.
  void OnClickOut();
  /// Books the end of a level: a quit, or a win.
  void EndGame(bool isOut);
  /// A developer draw by the treasures' Probability column, written to the error log.
  void RandomAward();

  /// The sign group's animator.
  engine::Ref<engine::Animator> an_SignGrup;
  /// Where level maps are placed.
  engine::Ref<engine::Transform> t_MapParent;
  /// The home view camera and the level camera rig.
  engine::Ref<CameraControl> sCameraControl;
  /// The visitor queue.
  engine::Ref<CharacterControl> sCharacterControl;
  /// Test override: every level uses this map row (and the treasure row Award) when not empty.
  std::string Level;
  std::string Award;
  /// Values of the developer key "b".
  std::string Num = "999^K.999^@";
  float Num2 = 1.9f;

  engine::Ref<HomePanel> sHomePanel;
  engine::Ref<GamePanel> sGamePanel;
  engine::Ref<MapControl> sMapControl;
  MapTemplate::RowPtr temp_Map;
  AwardTemplate::RowPtr temp_Award;
  std::vector<AwardTemplate::RowPtr> lis_AwardTemp;
  /// The treasure object the result panel handed over, to fly to the home panel.
  engine::Ref<engine::GameObject> go_LastAward;
  /// The queue is ready: a touch may start a level.
  bool b_CanStartGame = false;
  /// A level is starting or in play.
  bool b_StartGame = false;
  int i_StarCount = 3;
  int i_GoldCount = 0;
  /// The last goal tip of the map, replayed to a new HUD.
  int i_TipsIndex = 0;
  std::string s_TipsStr;
  engine::Ref<engine::GameObject> g_Tager;

 private:
  void CreateHomePanel();
  void SetSignOut(bool out);
  /// The choice of maps and treasures on the player's save, the shipped tables and the shared
  /// random source; it remembers the last maps for the life of the scene.
  static LevelChoice SavedLevelChoice();
  void BuildMap();
  void OpenResultPanel();
  void LeaveLevel();
  void ReportLevelEnd(bool isOut) const;
  void DevKeys();

  LevelChoice levelChoice_ = SavedLevelChoice();
};

}  // namespace game
