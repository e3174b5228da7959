/*
 * Fills the promotion card, reports its showing and its clicks, and opens the promoted page. Awake
 * registers the card in a shared slot that KivMoreGame::CanShow reads to refuse a second one, and
 * Dismiss or OnDestroy empties it. SetInformation must run before a click, since it stores the
 * address and the name that OnClick uses.
 */
#include "game/platform/KivMoreGameView.h"

#include "game/platform/KivApplication.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/PerRun.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/services/UrlOpener.h"
#include "engine/ui/Button.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

engine::PerRun<engine::Ref<KivMoreGameView>> lastView;

void Report(const std::string& event, const std::string& name) {
  // Without a bridge, as in a tool run, the report is dropped silently.
  if (KivApplication* bridge = KivApplication::Find()) bridge->AnalyticsEvent(event, "Name", name);
}

}  // namespace

KivMoreGameView* KivMoreGameView::LastMoreGameView() { return lastView->get(); }

void KivMoreGameView::Awake() { *lastView = this; }

void KivMoreGameView::OnDestroy() {
  // The slot is emptied only if it still names this card: after Dismiss a new card may have
  // registered before this one is destroyed.
  if (lastView->get() == this) *lastView = nullptr;
}

void KivMoreGameView::SetInformation(const std::string& gifPath, const std::string& name, const std::string& title,
                                     const std::string& buttonText, const std::string& url) {
  if (engine::Transform* gif = transform()->FindDeep("GifPlay")) {
    if (auto* image = gif->gameObject()->GetComponent<engine::RawImage>()) image->SetColor(engine::Color::white());
    // If the GIF does not load, nothing is played, but the texts and the listeners below are still
    // set.
    if (auto* player = gif->gameObject()->GetComponent<engine::GifPlayer>(); player && player->Load(gifPath)) player->Play();
  } else {
    engine::Log::Error("KivMoreGameView: the card has no child \"GifPlay\"");
  }
  mUrl = url;
  ListenTo(gameObject());
  if (engine::Transform* play = transform()->FindDeep("Play")) ListenTo(play->gameObject());
  ShowText("Name", name);
  ShowText("Title", title);
  ShowText("PlayText", buttonText);
  mMoregameName = name;
  Report("ShowMoreGame", name);
}

void KivMoreGameView::OnClick() {
  Report("ClickMoreGame", mMoregameName);
  engine::UrlOpener::Open(mUrl);
}

void KivMoreGameView::Dismiss() {
  // Emptied now rather than in OnDestroy, which comes later, so that CanShow can allow a new card
  // within the same frame.
  if (lastView->get() == this) *lastView = nullptr;
  engine::Object::Destroy(gameObject());
}

void KivMoreGameView::ShowText(const char* child, const std::string& text) {
  engine::Transform* holder = transform()->FindDeep(child);
  // A template without this child or its Text simply shows no such line.
  engine::Text* label = holder != nullptr ? holder->gameObject()->GetComponent<engine::Text>() : nullptr;
  if (label != nullptr) label->SetText(text);
}

void KivMoreGameView::ListenTo(engine::GameObject* holder) {
  if (auto* button = holder->GetComponent<engine::Button>()) {
    // Removing first keeps a single registration when SetInformation runs again on the same card;
    // otherwise one tap would report and open the page twice.
    button->onClick.RemoveListener(this, &KivMoreGameView::OnClick);
    button->onClick.AddListener(this, &KivMoreGameView::OnClick);
  }
}

}  // namespace game
