/*
 * Keeps a button's label and face in step with a switch that the subclass reads and flips. Nothing
 * about the state is stored here: each refresh asks ShowsOpen again, so FlipSwitch has to take
 * effect before UpdateBtn runs. A change made elsewhere shows up only at the next UpdateBtn call.
 */
#include "game/interface/SettingsSwitchButton.h"

#include "game/startup/StringTemplate.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"

namespace game {

void SettingsSwitchButton::DeclareFields(engine::Fields& f) {
  f.Add("img_Image", &SettingsSwitchButton::img_Image)
      .Add("tx_Text", &SettingsSwitchButton::tx_Text)
      .Add("s_Open", &SettingsSwitchButton::s_Open)
      .Add("s_Close", &SettingsSwitchButton::s_Close)
      .Add("sp_Open", &SettingsSwitchButton::sp_Open)
      .Add("sp_Close", &SettingsSwitchButton::sp_Close);
}

void SettingsSwitchButton::Start() {
  if (auto* button = GetComponent<engine::Button>()) button->onClick.AddListener(this, &SettingsSwitchButton::OnClickBtn);
  UpdateBtn();
}

void SettingsSwitchButton::OnClickBtn() {
  FlipSwitch();
  UpdateBtn();
}

void SettingsSwitchButton::UpdateBtn() {
  const bool open = ShowsOpen();
  if (tx_Text) {
    const std::string& key = open ? s_Open : s_Close;
    // A key without a row leaves the former label standing, while the face below still changes.
    if (auto row = StringTemplate::Tem(key)) {
      tx_Text->SetText(row->text);
    } else {
      engine::Log::Warning("{}: no text for the key \"{}\" in StringTemplate", gameObject()->name(), key);
    }
  }
  if (img_Image) img_Image->SetSprite(open ? sp_Open : sp_Close);
}

}  // namespace game
