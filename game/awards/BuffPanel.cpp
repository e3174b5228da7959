/*
 * Shows the running boosts as rows with their time left and closes itself on the back button.
 * Opening the panel fills it at once and starts a repeating refresh, which takes its state from
 * Boosts and borrows the multiplier display from BtnDouble. The b_ flags only record what the last
 * refresh found.
 */
#include "game/awards/BuffPanel.h"

#include "game/awards/Boosts.h"
#include "game/awards/BtnDouble.h"
#include "game/ui/PanelManager.h"

#include "engine/core/Fields.h"

namespace game {
namespace {

// Shows the row while its boost runs and writes its time left; returns whether it runs.
bool ShowRow(const char* boost, const engine::Ref<engine::GameObject>& row, const engine::Ref<ScoreDigits>& left) {
  const bool running = Boosts::IsRunning(boost);
  if (row) row->SetActive(running);
  // The text is written even when the row has just been hidden, so a row that appears later in the
  // same refresh cycle never shows an old time.
  if (left) left->SetText(Boosts::TimeText(Boosts::SecondsLeft(boost)));
  return running;
}

}  // namespace

void BuffPanel::DeclareFields(engine::Fields& f) {
  f.Add("btn_back", &BuffPanel::btn_back)
      .Add("go_time", &BuffPanel::go_time)
      .Add("go_speed", &BuffPanel::go_speed)
      .Add("go_earnings", &BuffPanel::go_earnings)
      .Add("go_X0", &BuffPanel::go_X0)
      .Add("go_X2", &BuffPanel::go_X2)
      .Add("go_X4", &BuffPanel::go_X4)
      .Add("go_X6", &BuffPanel::go_X6)
      .Add("tx_time", &BuffPanel::tx_time)
      .Add("tx_speed", &BuffPanel::tx_speed)
      .Add("tx_earnings", &BuffPanel::tx_earnings);
}

void BuffPanel::SuperOnAwake() {
  if (btn_back) btn_back->onClick.AddListener(this, &BuffPanel::OnClickBack);
}

void BuffPanel::SuperOnStart() {
  // Fills the panel before its first frame of waiting; the repeat starts a second later.
  Refresh();
  InvokeRepeating("Refresh", [this] { Refresh(); }, 1.0f, 1.0f);
}

void BuffPanel::Refresh() {
  BtnDouble::ShowMultiplier(go_X0, go_X2, go_X4, go_X6);
  b_time = ShowRow(Boosts::kDoubleTime, go_time, tx_time);
  b_speed = ShowRow(Boosts::kDoubleSpeed, go_speed, tx_speed);
  b_earnings = ShowRow(Boosts::kDoubleEarnings, go_earnings, tx_earnings);
}

void BuffPanel::OnClickBack() {
  // A second press while the panel fades must not close it twice.
  if (closing_) return;
  // The flag is never cleared, because the fade ends with the panel destroyed.
  closing_ = true;
  PanelManager::Instance()->ClosePanel(this, PanelManager::CloseType::FadeOutAndDestroy, {}, 0.3f,
                                       engine::Ease::Linear);
}

}  // namespace game
