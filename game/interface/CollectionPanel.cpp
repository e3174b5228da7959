#include "game/interface/CollectionPanel.h"

#include "game/sound/SampleSound2D.h"
#include "game/ui/PanelManager.h"

namespace game {

void CollectionPanel::DeclareFields(engine::Fields& f) { f.Add("btn_close", &CollectionPanel::btn_close); }

void CollectionPanel::SuperOnAwake() {
  if (btn_close) btn_close->onClick.AddListener(this, &CollectionPanel::OnClickClose);
  // The template calls it from an event of its opening clip or from a control.
  OnMessage("PlaySound", [this](const std::string&) { PlaySound(); });
}

void CollectionPanel::OnClickClose() {
  PanelManager::Instance()->ClosePanel(this, PanelManager::CloseType::Animated, {}, 1, engine::Ease::Linear, 0);
  if (ED_OnClickClose) ED_OnClickClose.Raise();
}

void CollectionPanel::PlaySound() { SampleSound2D::PlayEffect("BookOpen"); }

}  // namespace game
