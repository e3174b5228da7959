#pragma once

#include "game/awards/AwardCreat.h"
#include "game/awards/AwardTypes.h"
#include "game/interface/CollectionTypes.h"
#include "game/platform/KivApplicationAndroidImp.h"
#include "game/save/CurrencyController.h"
#include "game/save/GameArchives.h"
#include "game/startup/AwardTemplate.h"
#include "game/ui/PanelManager.h"
#include "game/ui/PopupTipsPanel.h"
#include "game/ui/UIAnimationEvent.h"

#include "tests/game/platform/RecordingNativeBridge.h"
#include "tests/game/ui/UiFrameworkScene.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/scene/RenderableTypes.h"
#include "engine/services/RemoteSettings.h"
#include "engine/testing/Harness.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace game::testing {

/// One analytics event as the archive sent it to the native side.
struct SentEvent {
  std::string name;
  engine::Analytics::Params params;
};

/// A headless game scene for the reward panels: the interface canvases, the test templates, a
/// fresh save with the archive and balance loaded, and the Android bridge over a recording
/// native side, so that tests answer rewarded videos as the platform would.
class AwardsFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    harness_ = std::make_unique<engine::testing::Harness>();
    native_ = RecordingNativeBridge::Install();
    scene_ = std::make_unique<UiFrameworkScene>();
    engine::RegisterRenderableTypes();
    RegisterCollectionTypes();
    RegisterAwardTypes();
    // Templates name the animation-event hook; the interface framework does not register it yet.
    if (engine::ComponentTypes::Find("UIAnimationEvent") == nullptr) {
      engine::ComponentTypes::Register<UIAnimationEvent>("UIAnimationEvent");
    }
    engine::Resources::PrependRoot(CURIO_SOURCE_DIR "/tests/game/awards/data");
    harness_->SetWallClock(2024, 3, 5, 10, 0, 0);
    GameArchives::Inst();
    eventToken_ = GameArchives::Run().NativeAnalyticsSink.Subscribe(
        [this](const std::string& name, const engine::Analytics::Params& params) {
          events_.push_back({name, params});
        });
    engine::RemoteSettings::Load(std::nullopt, {});
    engine::GameObject::Create("Application")->AddComponent<KivApplicationAndroidImp>();
  }

  void TearDown() override {
    GameArchives::Run().NativeAnalyticsSink.Unsubscribe(eventToken_);
    AwardCreat::OnCreateNewHUD.Clear();
    engine::Resources::UseDefaultRoots();
    scene_.reset();
    harness_.reset();
    RecordingNativeBridge::Uninstall();
    native_.reset();
  }

  /// A copy of the shipped vase row.
  static AwardTemplate VaseRow() {
    AwardTemplate::RowPtr row = AwardTemplate::Tem("Award_Vase");
    EXPECT_TRUE(row) << "the shipped table has the vase";
    return row ? *row : AwardTemplate{};
  }

  /// A large number in table form ("3^K.20^@").
  static LargeNumber Number(const std::string& text) {
    std::optional<LargeNumber> number = LargeNumberController::ToScientificCountForTemp(text, false);
    EXPECT_TRUE(number) << text;
    return number.value_or(LargeNumberController::Create());
  }

  /// The balance is exactly the fresh 50 plus amount.
  static ::testing::AssertionResult BalanceIsStartPlus(const std::string& amount) {
    LargeNumber expected = Number("50^@");
    LargeNumberController::AddBalance(expected, Number(amount));
    const LargeNumber& balance = CurrencyController::GetScientificCount();
    if (LargeNumberController::CompareTheSize(balance, expected) == 0) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "balance " << CurrencyController::ToSavedText(balance) << ", expected "
                                         << CurrencyController::ToSavedText(expected);
  }

  /// Sets the balance to 50 plus amount.
  static void GiveGold(const std::string& amount) { CurrencyController::CreditBalance(Number(amount)); }

  /// Wins levels until the level index is index.
  static void ReachLevelIndex(int index) {
    while (GameArchives::LevelIndex() < index) GameArchives::AddLevelIndex();
  }

  /// Plays a rewarded video whose native side answers with result (or nothing) and then closes.
  void WatchRewarded(const std::function<void()>& play, const std::optional<std::string>& result) {
    native_->AnswerBool("IsIncentivizedAdAvailableForTag", true);
    play();
    Deliver("callback_didShowAdWithTag", "Reward");
    if (result) Deliver(*result, "Reward");
    Deliver("callback_didHideAdWithTag", "Reward");
    harness_->StepFor(KivApplication::kDefaultRewardWait + 0.5);
  }

  /// Sends a native callback and runs the frame that delivers it.
  void Deliver(const std::string& name, const std::string& argument) {
    RecordingNativeBridge::SendCallback(name, argument);
    harness_->Step();
  }

  /// Taps the centre of a control of a full-screen test panel; the test templates anchor their
  /// controls at the panel's centre, and the canvas is the 1080 x 1920 screen.
  void TapOn(const engine::Component* control) {
    const auto* rect = control->gameObject()->GetComponent<engine::RectTransform>();
    ASSERT_NE(rect, nullptr);
    const engine::Vector2 at = rect->anchoredPosition();
    harness_->Tap(540 + at.x, 960 + at.y);
    harness_->StepFrames(3);
  }

  /// The text of the tip on screen, or nullopt.
  static std::optional<std::string> TipText() {
    PopupTipsPanel* tip = PopupTipsPanel::Current();
    engine::Transform* label = tip ? tip->transform()->Find("Text") : nullptr;
    if (label == nullptr) return std::nullopt;
    return label->gameObject()->GetComponent<engine::Text>()->text();
  }

  /// The log so far, one line per line (says why a template did not load).
  std::string LogText() const {
    std::string text;
    for (const std::string& line : harness_->logLines()) text += line + '\n';
    return text;
  }

  /// The events of a name, in order.
  std::vector<SentEvent> EventsNamed(const std::string& name) const {
    std::vector<SentEvent> found;
    for (const SentEvent& e : events_) {
      if (e.name == name) found.push_back(e);
    }
    return found;
  }

  std::unique_ptr<engine::testing::Harness> harness_;
  std::shared_ptr<RecordingNativeBridge> native_;
  std::unique_ptr<UiFrameworkScene> scene_;
  std::vector<SentEvent> events_;
  engine::DelegateToken eventToken_ = 0;
};

}  // namespace game::testing
