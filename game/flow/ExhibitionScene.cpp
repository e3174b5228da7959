/*
 * Opens the exhibition scene: Awake counts the visit in the player preferences, starts the
 * background music and reports the visit to analytics. NextOne then keeps the character queue
 * going by handing itself over as the callback.
 */
#include "game/flow/ExhibitionScene.h"

#include "game/exhibition/CharacterControl.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"

#include "engine/core/Fields.h"
#include "engine/core/PerRun.h"
#include "engine/services/PlayerPrefs.h"

namespace game {

namespace {

engine::PerRun<engine::Ref<ExhibitionScene>> instance;

}  // namespace

ExhibitionScene* ExhibitionScene::Instance() { return instance->get(); }

void ExhibitionScene::DeclareFields(engine::Fields& f) { f.Add("sCharacterControl", &ExhibitionScene::sCharacterControl); }

void ExhibitionScene::Awake() {
  SceneBase::Awake();
  // An instance that is already set is kept, so a second scene object does not replace it.
  if (!*instance) *instance = engine::Ref<ExhibitionScene>(this);
  // The renderer draws no shadows, so the hall's shadow distance has no counterpart.
  const int times = engine::PlayerPrefs::GetInt(kTimesKey, 0);
  engine::PlayerPrefs::SetInt(kTimesKey, times + 1);
  SampleSound2D::PlayBackground("bgm", 0);
  ReportVisit(times);
}

// times is the number of earlier visits. On the first it is 0, so both events go out with times 1;
// later visits send only the general one. Without an experience row, exp is reported as 0.
void ExhibitionScene::ReportVisit(int times) {
  const GameArchives::ExpRow exp = GameArchives::GetExpTemp();
  const engine::Analytics::Params params = {{"level", static_cast<std::int64_t>(GameArchives::LevelIndex())},
                                            {"exp", static_cast<std::int64_t>(exp ? exp->Level : 0)},
                                            {"times", static_cast<std::int64_t>(times + 1)}};
  if (times == 0) GameArchives::AnalyticsEvent("ExhibitionSceneFirst", params);
  GameArchives::AnalyticsEvent("ExhibitionScene", params);
}

void ExhibitionScene::NextOne(GameModel) {
  if (!sCharacterControl) return;
  engine::ED_1Param<GameModel> again;
  again.Subscribe(this, &ExhibitionScene::NextOne);
  sCharacterControl->NextOne(again);
}

}  // namespace game
