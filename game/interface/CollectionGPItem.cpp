/*
 * Shows one collection entry as unlocked or covered by comparing its level with the saved one, and
 * animates it when pressed. The state is set once in Start, so a later unlock does not change an
 * item already started.
 */
#include "game/interface/CollectionGPItem.h"

#include "engine/services/PlayerPrefs.h"

namespace game {

void CollectionGPItem::DeclareFields(engine::Fields& f) {
  f.Add("i_Level", &CollectionGPItem::i_Level)
      .Add("tx_ItemName", &CollectionGPItem::tx_ItemName)
      .Add("btn_OnClick", &CollectionGPItem::btn_OnClick)
      .Add("img_ItemIcon", &CollectionGPItem::img_ItemIcon)
      .Add("g_Mask", &CollectionGPItem::g_Mask)
      .Add("an_Animator", &CollectionGPItem::an_Animator);
}

void CollectionGPItem::Awake() {
  if (btn_OnClick) btn_OnClick->onClick.AddListener(this, &CollectionGPItem::OnClick);
}

void CollectionGPItem::Start() {
  // A player who has never unlocked anything holds the first lock level.
  const bool unlocked = engine::PlayerPrefs::GetInt(kUnlockedLockLevelKey, 1) >= i_Level;
  // Icon and cover are opposites: with 3 saved, item 3 shows its icon and item 4 its cover.
  if (img_ItemIcon) img_ItemIcon->gameObject()->SetActive(unlocked);
  if (g_Mask) g_Mask->SetActive(!unlocked);
}

void CollectionGPItem::OnClick() {
  if (an_Animator) an_Animator->Play(kClickState);
}

}  // namespace game
