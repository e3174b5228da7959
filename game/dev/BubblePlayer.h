#pragma once

#include "engine/core/Ref.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace game {

class CHHUD;
class PlayerHands;

/// The autoplayer's part with the hall's visitors, through injected input only: it looks at the
/// boost panel once per visit, then taps every visitor bubble that offers gold or a boost as soon
/// as it shows on screen, and prints what each tap gave ("hall bubble gold 120",
/// "hall boost DoubleSpeed 30 s").
class BubblePlayer {
 public:
  /// Game seconds the boost panel is looked at.
  static constexpr float kLook = 1.0f;
  /// Game seconds a tapped offer is given to answer before it may be tapped again.
  static constexpr float kAnswerWait = 1.0f;

  /// Forgets the last visit: the boost panel is looked at again.
  void NewVisit();
  /// One step while the player stays in the hall.
  void Play(PlayerHands& hands, float dt);
  /// Closes the boost panel if it is open, as the player does before leaving the hall (the panel
  /// covers the hall's own buttons); true while it is still on screen.
  bool CloseBoosts(PlayerHands& hands);

  /// Raised with "visitors" (a bubble on screen, about to be tapped) and "boosts" (the panel open).
  std::function<void(const std::string&)> onMoment;

 private:
  enum class Step { BoostPanel, Looking, Closing, Bubbles };

  bool LookAtBoosts(PlayerHands& hands);
  void TapBubbles(PlayerHands& hands);
  void Answered();
  /// The line of what the tapped offer gave, once it has.
  std::optional<std::string> Given() const;

  Step step_ = Step::BoostPanel;
  float inStep_ = 0;
  engine::Ref<CHHUD> tapped_;
  /// The bubbles that gave what they offered this visit.
  std::vector<engine::Ref<CHHUD>> answered_;
  std::string offer_;
  int secondsBefore_ = 0;
};

}  // namespace game
