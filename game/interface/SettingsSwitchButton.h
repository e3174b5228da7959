#pragma once

#include "engine/core/Component.h"
#include "engine/core/Fields.h"
#include "engine/core/Ref.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"

#include <memory>
#include <string>

namespace game {

/// A settings button of the home panel: a click flips one switch, and the face and label show
/// which of the two states the switch is in. Subclasses name the switch and which state shows
/// the "open" face.
class SettingsSwitchButton : public engine::Component {
 public:
  static void DeclareFields(engine::Fields& f);

  /// Wires the click of the button on this object, then shows the current state.
  void Start() override;

  /// Flips the switch and shows the new state.
  void OnClickBtn();
  /// Shows the label and face of the switch's current state.
  void UpdateBtn();

  /// Whether the button shows its "open" label and face now.
  bool ShowsOpen() const { return ReadSwitch() == OpenWhenSwitchSet(); }

  /// Button face.
  engine::Ref<engine::Image> img_Image;
  /// Label, or none.
  engine::Ref<engine::Text> tx_Text;
  /// String-table key of the "open" label.
  std::string s_Open;
  /// String-table key of the "close" label.
  std::string s_Close;
  /// The "open" face.
  std::shared_ptr<engine::Sprite> sp_Open;
  /// The "close" face.
  std::shared_ptr<engine::Sprite> sp_Close;

 protected:
  /// The switch's current value (true: muted or switched off).
  virtual bool ReadSwitch() const = 0;
  /// Flips the switch.
  virtual void FlipSwitch() = 0;
  /// The switch value at which the "open" label and face are shown.
  virtual bool OpenWhenSwitchSet() const = 0;
};

}  // namespace game
