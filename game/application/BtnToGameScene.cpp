/*
 * Hooks the button on the same object to a handler that requests the ad, silences the hall and
 * then asks for the scene change.
 */
#include "game/application/BtnToGameScene.h"

#include "game/platform/AdsManager.h"
#include "game/save/GameArchives.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/TimerManager.h"

#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"

namespace game {

void BtnToGameScene::Start() {
  // An object without a Button is left alone, with no listener added.
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener([this] { OnClick(); });
}

void BtnToGameScene::OnClick() {
  AdsManager::Instance()->PlayInterstitialAd(
      {{"level", static_cast<std::int64_t>(GameArchives::LevelIndex())}, {"ToGameScene", std::int64_t{1}}});
  SampleSound2D::StopBackground();
  // Stops by id, so timers under other ids keep running.
  TimerManager::Instance()->DoKill(std::string("ExhibitionScene"));
  LoadingScene::GotoScene("GameScene", "LoadingScene");
}

}  // namespace game
