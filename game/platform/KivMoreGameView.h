#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// The cross-promotion card: the promoted game's GIF playing, its name, a title and a button
/// that opens its page. At most one card lives at a time.
class KivMoreGameView : public engine::Component {
 public:
  /// The card alive now, or nullptr.
  static KivMoreGameView* LastMoreGameView();

  /// The page the card opens.
  std::string mUrl;
  /// The promoted game's name, for the reports.
  std::string mMoregameName;

  void Awake() override;
  void OnDestroy() override;

  /// Plays the GIF at gifPath on the child "GifPlay", shows name, title and buttonText on the
  /// children "Name", "Title" and "PlayText", makes the card and its child button "Play" open
  /// url, and reports "ShowMoreGame".
  void SetInformation(const std::string& gifPath, const std::string& name, const std::string& title,
                      const std::string& buttonText, const std::string& url);
  /// Reports "ClickMoreGame" and opens the page with the system's URL handler.
  void OnClick();
  /// Removes the card: it is no longer the card alive, and its object goes at the end of the frame.
  void Dismiss();

 private:
  void ShowText(const char* child, const std::string& text);
  void ListenTo(engine::GameObject* holder);
};

}  // namespace game
