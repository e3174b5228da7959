#pragma once
// A player's visit to the exhibition hall, played through its screens with injected input.
#include "GamePlay.h"

#include "game/application/BtnToGameScene.h"
#include "game/awards/AwardControl.h"
#include "game/awards/GroupHUD.h"
#include "game/exhibition/ExhibitionCameraControl.h"
#include "game/startup/AwardTemplate.h"
#include "game/startup/LoadingScene.h"

#include "engine/anim/Animator.h"
#include "engine/core/SceneManager.h"
#include "game/scene/GamePanel.h"
#include "engine/services/PlayerPrefs.h"

#include <string>
#include <vector>

namespace game::testing {

class HallPlay : public GamePlay {
 protected:
  /// Takes a copy of each treasure, as keeping it from a result panel does, then starts a level
  /// and quits it, so that the home panel comes back with its exhibition button.
  void Own(const std::vector<const char*>& models) {
    Home();
    for (const char* model : models) {
      for (const auto& [key, row] : AwardTemplate::Dic()) {
        if (row->AwardModel == model) GameArchives::UnlockModel(*row, 0);
      }
    }
    engine::PlayerPrefs::SetInt("GA-ClickExhibition", 1);  // the hall's guide was used before
    ASSERT_NE(StartLevel(), nullptr);
    harness->StepFor(2);
    Tap(Scene()->sGamePanel->btn_out, "quit");
  }

  /// Opens the hall from the home panel and waits until its camera takes touches.
  AwardControl* OpenHall() {
    HomePanel* home = Home();
    if (home == nullptr) return nullptr;
    Tap(home->btn_exhibition, "the exhibition button");
    AwardControl* hall = nullptr;
    Until(
        [&] {
          hall = AwardControl::Instance();
          return hall != nullptr && engine::SceneManager::GetActiveScene()->name() == "ExhibitionScene" &&
                 !LoadingScene::Loading();
        },
        "the hall");
    return hall;
  }

  /// Waits until the camera stands still at an area and takes touches.
  void Settle(AwardControl* hall) {
    Until([&] { return hall->sExhibitionControl->b_CanTouch; }, "the camera at rest");
    harness->StepFrames(2);
  }

  /// Goes back to the game scene through the hall's own button.
  void LeaveHall() {
    engine::Button* back = nullptr;
    Until(
        [&] {
          for (BtnToGameScene* button : FindLoadedComponents<BtnToGameScene>()) back = button->GetComponent<engine::Button>();
          return back != nullptr && PlayerHands::ButtonPoint(back).has_value();
        },
        "the button back");
    hands->TapButton(back);
    Home();
  }

  /// Closes the game, lets closedSeconds pass on the wall clock and starts it again on the same
  /// save, up to its home screen.
  void RestartGame(double closedSeconds) {
    hands.reset();
    harness->Restart(closedSeconds);
    hands = std::make_unique<PlayerHands>(harness->input());
    engine::SceneManager::LoadScene("Boot");
    Home();
  }

  /// Drags across the screen by share of its width (negative: to the left), over frames.
  void DragBy(float share, int frames = 20) {
    const float width = 1080, y = 900;
    harness->Drag({{width / 2, y}, {width / 2 + share * width, y}}, frames);
    harness->StepFrames(2);
  }

  static const AwardEarnings* Exhibit(AwardControl* hall, const std::string& model) {
    for (const AwardArea& area : hall->lis_AwardArea) {
      for (const AwardGroup& group : area.lis_AwardGroup) {
        for (const auto& exhibit : group.lis_AwardData) {
          if (exhibit->s_AwardName == model) return exhibit.get();
        }
      }
    }
    return nullptr;
  }

  static bool InState(const AwardEarnings* exhibit, const char* state) {
    return exhibit != nullptr && exhibit->an_Award && exhibit->an_Award->GetCurrentAnimatorStateInfo(0).IsName(state);
  }
};

}  // namespace game::testing
