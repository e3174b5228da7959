/*
 * Runs the home screen: it reads experience from GameArchives, turns button presses into events,
 * panels or a scene change, and plays the delivery of a treasure. A delivery is a chain of
 * callbacks, from FlyAwardModel through ShrinkDone to DeliveryArrived, during which b_FlyAwark
 * holds back the level-up panel. The two panels are opened through static functions that must be
 * installed before the first use. Tween callbacks hold Refs and test them before use, since the
 * panel or the treasure may be gone by then.
 */
#include "game/interface/HomePanel.h"

#include "game/platform/AdsManager.h"
#include "game/platform/KivMoreGame.h"
#include "game/sound/SampleSound2D.h"
#include "game/startup/LoadingScene.h"
#include "game/ui/PoolManager.h"

#include "engine/core/Precondition.h"
#include "engine/services/PlayerPrefs.h"
#include "engine/services/RemoteSettings.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

#include <cstdint>
#include <string>

namespace game {
namespace {

constexpr const char* kShoppingKey = "GA-Shoping";
constexpr const char* kClickExhibitionKey = "GA-ClickExhibition";
constexpr const char* kPopupGoldSetting = "about_outline_Earning_test";
// From this player level on the experience text is hidden.
constexpr int kLevelWithoutExpText = 25;
constexpr float kShrinkDelay = 0.3f;
constexpr float kShrinkDuration = 0.3f;
constexpr float kFlyDuration = 0.7f;
constexpr float kSparkleScale = 0.3f;
constexpr float kTrailScale = 0.2f;
constexpr float kSparkleLifetime = 5.0f;

// An unset button is skipped, so a template may leave out any of them without breaking the wiring
// of the rest.
void Listen(const engine::Ref<engine::Button>& button, HomePanel* panel, void (HomePanel::*handler)()) {
  if (button) button->onClick.AddListener(panel, handler);
}

void SetActive(const engine::Ref<engine::GameObject>& object, bool active) {
  if (object) object->SetActive(active);
}

}  // namespace

void HomePanel::DeclareFields(engine::Fields& f) {
  f.Add("btn_Setting", &HomePanel::btn_Setting)
      .Add("btn_Lock", &HomePanel::btn_Lock)
      .Add("btn_start", &HomePanel::btn_start)
      .Add("btn_exhibition", &HomePanel::btn_exhibition)
      .Add("btn_exhibition_2", &HomePanel::btn_exhibition_2)
      .Add("slider_exp", &HomePanel::slider_exp)
      .Add("tx_Level", &HomePanel::tx_Level)
      .Add("tx_Exp", &HomePanel::tx_Exp)
      .Add("tran_AwardPos", &HomePanel::tran_AwardPos)
      .Add("go_Guide", &HomePanel::go_Guide)
      .Add("sParticleSystem", &HomePanel::sParticleSystem)
      .Add("s_BtnGroup", &HomePanel::s_BtnGroup)
      .Add("go_PopupGold", &HomePanel::go_PopupGold)
      .Add("tran_MoreGame", &HomePanel::tran_MoreGame);
}

void HomePanel::SuperOnAwake() {
  Listen(btn_Setting, this, &HomePanel::OnClickSetting);
  Listen(btn_exhibition, this, &HomePanel::OnClickExhibition);
  Listen(btn_Lock, this, &HomePanel::OnClickLock);
  Listen(btn_start, this, &HomePanel::OnClickStart);
}

void HomePanel::SuperOnStart() {
  // Three states follow from two saved numbers. With the first at 0 the exhibition button is
  // hidden; with the first set and the second at 0 the guide appears and its own button is wired;
  // with both set nothing changes here.
  if (engine::PlayerPrefs::GetInt(kShoppingKey, 0) == 0) {
    if (btn_exhibition) btn_exhibition->gameObject()->SetActive(false);
  } else if (engine::PlayerPrefs::GetInt(kClickExhibitionKey, 0) == 0) {
    SetActive(go_Guide, true);
    Listen(btn_exhibition_2, this, &HomePanel::OnClickExhibitionB);
  }
  SetActive(go_PopupGold, engine::RemoteSettings::GetInt(kPopupGoldSetting, 0) == 1);
  UpdateExp();
}

void HomePanel::UpdateExp() {
  // Without a row the level and experience texts keep what they showed, while the bar and the
  // level-up check below still run.
  const GameArchives::ExpRow row = GameArchives::GetExpTemp();
  if (row) {
    if (tx_Level) tx_Level->SetText(std::to_string(row->Level));
    if (tx_Exp) {
      const bool shown = row->Level < kLevelWithoutExpText;
      tx_Exp->gameObject()->SetActive(shown);
      if (shown) {
        // Both numbers count from the start of the level. With LastExp 100, MaxExp 250 and
        // PlayerExp 160 the text reads "60/150".
        tx_Exp->SetText(std::to_string(GameArchives::Run().PlayerExp - row->LastExp) + "/" +
                        std::to_string(row->MaxExp - row->LastExp));
      }
    }
  }
  if (slider_exp) slider_exp->Value = GameArchives::GetExpProgress();
  UpdateLevelUp();
}

void HomePanel::UpdateLevelUp() {
  // A level-up found during a delivery is not lost: it stays pending in GameArchives, and
  // DeliveryArrived asks again once the flag is down.
  if (b_FlyAwark) return;
  const GameArchives::ExpRow pending = GameArchives::GetUpLevelExpTemp();
  if (!pending) return;
  // Checked only after a row is found, so a home screen with nothing pending works without an
  // installed level-up panel.
  ENGINE_CHECK(s_OpenLevelUpPanel, "a level-up to {} is pending; install the level-up panel with UseLevelUpPanel",
               pending->Level);
  s_OpenLevelUpPanel(PanelParent(), pending);
}

void HomePanel::OnClickSetting() {
  b_IsOpen = !b_IsOpen;
  ShowMoreGame(b_IsOpen);
  if (!s_BtnGroup) return;
  engine::Ref<engine::VerticalLayoutGroup> group = s_BtnGroup;
  // A press during the other fold replaces it, so the group never fights two tweens.
  engine::Tweens::Kill(group.get());
  // The getter reads the spacing of the moment, so a press halfway through a fold turns back from
  // there: at -47 while unfolding, the group runs to -104 instead of jumping to 10 first. Both
  // lambdas copy the Ref and test it, as the group can be destroyed while the tween still runs.
  engine::Tween::To([group] { return group ? group->spacing() : 0.0f; },
                    [group](float spacing) {
                      if (group) group->SetSpacing(spacing);
                    },
                    b_IsOpen ? kGroupOpenSpacing : kGroupClosedSpacing, kGroupFoldDuration)
      .SetTarget(group.get());
}

void HomePanel::ShowMoreGame(bool shown) {
  KivMoreGame* promo = KivMoreGame::Instance();
  // Hiding needs neither the anchor nor CanShow; those two only decide whether the card may
  // appear.
  if (!shown) {
    promo->Hide();
  } else if (tran_MoreGame && promo->CanShow()) {
    promo->Show(tran_MoreGame.get());
  }
}

void HomePanel::OnClickLock() {
  SetTrigger("t_shark2");
  ENGINE_CHECK(s_OpenCollectionPanel, "install the collection panel with UseCollectionPanel");
  // Only an open panel will ever report its closing, so only then does the scene hear it opened.
  if (s_OpenCollectionPanel(this, PanelParent())) ED_OnClickLock.Raise(true);
}

void HomePanel::OnClickExhibitionB() {
  // Saved before leaving the scene, so that SuperOnStart no longer shows the guide on the next
  // visit.
  engine::PlayerPrefs::SetInt(kClickExhibitionKey, 1);
  OnClickExhibition();
}

void HomePanel::OnClickExhibition() {
  PlayParticles();
  SetTrigger("t_shark");
  LoadingScene::GotoScene("ExhibitionScene", "LoadingScene");
}

void HomePanel::OnClickStart() { ED_OnTouchDown.Raise(); }

void HomePanel::FlyAwardModel(engine::GameObject* go) {
  if (go == nullptr) return;
  // Raised before the tween starts, so an UpdateExp call during the delivery cannot open the
  // level-up panel over it. With a null treasure the method has already returned, leaving flag and
  // input untouched. The delay, the shrinking and the flight add up to 0.3 + 0.3 + 0.7 = 1.3
  // seconds.
  b_FlyAwark = true;
  SetBlocksRaycasts(false);
  engine::Ref<engine::GameObject> model(go);
  engine::Ref<HomePanel> self(this);
  // The tween belongs to the panel, not to the treasure: a treasure taken away meanwhile still
  // ends the delivery, so the panel never stays deaf to touches.
  engine::Tween::To([model] { return model ? model->transform()->localScale() : engine::Vector3::zero(); },
                    [model](engine::Vector3 scale) {
                      if (model) model->transform()->SetLocalScale(scale);
                    },
                    engine::Vector3::zero(), kShrinkDuration)
      .SetDelay(kShrinkDelay)
      .SetTarget(this)
      .OnComplete([self, model] {
        if (self) self->ShrinkDone(model);
      });
}

void HomePanel::ShrinkDone(const engine::Ref<engine::GameObject>& go) {
  // A treasure destroyed during the shrinking has no position left, so the effects then start from
  // the panel itself.
  const engine::Vector3 start = go ? go->transform()->position() : transform()->position();
  PoolManager* pool = PoolManager::Instance();
  engine::GameObject* sparkle = pool->CreatePool("Delivery_2", PoolType::Effect, transform());
  if (sparkle != nullptr) {
    sparkle->transform()->SetParent(transform());
    sparkle->transform()->SetLocalScale(engine::Vector3(kSparkleScale, kSparkleScale, kSparkleScale));
    sparkle->transform()->SetPosition(start);
    // Kept in a field because the sparkle is handed back in DeliveryArrived, a later callback that
    // has no access to this local variable.
    delivery2_ = sparkle;
  }
  engine::GameObject* trail = pool->CreatePool("Delivery_3", PoolType::Effect, transform());
  if (trail == nullptr) {
    // Nothing will arrive to return the sparkle, so it goes back by itself; with a trail it goes
    // back on arrival only, as one object parked twice would later be handed out twice.
    if (sparkle != nullptr) pool->TimingRecycleObj(kSparkleLifetime, sparkle, false);
    return;
  }
  trail->transform()->SetParent(transform());
  trail->transform()->SetLocalScale(engine::Vector3(kTrailScale, kTrailScale, kTrailScale));
  trail->transform()->SetPosition(start);
  SampleSound2D::PlayEffect("Collecting");
  // Without a target the trail moves from start to start. The tween is still made, because its
  // completion is what leads to DeliveryArrived.
  const engine::Vector3 end = tran_AwardPos ? tran_AwardPos->position() : start;
  engine::Ref<HomePanel> self(this);
  engine::TransformTweens::DoMove(trail->transform(), end, kFlyDuration)
      .SetEase(engine::Ease::Linear)
      .OnComplete([self] {
        if (self) self->DeliveryArrived();
      });
}

void HomePanel::DeliveryArrived() {
  AdsManager::Instance()->PlayInterstitialAd({{"level", static_cast<std::int64_t>(GameArchives::LevelIndex())}});
  SetTrigger("t_shark");
  SampleSound2D::PlayEffect("Collected");
  if (delivery2_) PoolManager::Instance()->RecycleObj(delivery2_.get(), false);
  // Cleared after the return to the pool, so a later delivery whose sparkle could not be made does
  // not return this one a second time.
  delivery2_ = {};
  PlayParticles();
  // Must come before UpdateLevelUp, which returns at once while the flag is set and would leave
  // the pending level-up unopened.
  b_FlyAwark = false;
  UpdateLevelUp();
  SetBlocksRaycasts(true);
}

void HomePanel::PlayParticles() {
  if (sParticleSystem) sParticleSystem->Play();
}

void HomePanel::SetTrigger(const char* trigger) {
  if (mAnimator) mAnimator->SetTrigger(trigger);
}

// Looked up by path for each panel that opens, so no reference to the canvas is kept. The result
// is null when nothing is found, and the openers receive that null as parent.
engine::Transform* HomePanel::PanelParent() {
  engine::GameObject* canvas = engine::GameObject::Find("UICanva/Canvas");
  return canvas != nullptr ? canvas->transform() : nullptr;
}

}  // namespace game
