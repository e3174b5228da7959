#pragma once

#include "game/ui/EffectWidget.h"
#include "game/ui/PoolManager.h"
#include "game/ui/Singleton.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <type_traits>
#include <string>

namespace game {

/// Creates panels from their templates with an opening animation, closes them with a closing
/// one, and keeps a full-screen input blocker up while either runs.
class PanelManager : public Singleton<PanelManager> {
 public:
  static constexpr const char* kTypeName = "PanelManager";

  enum class OpenType { None = 0, CutScreen = 1, MoveInForUp = 2, MoveInForDown = 3, FadeIn = 4, Popup = 5, Animated = 6 };
  enum class CloseType {
    None = 0,
    BlankCutScreenDestroy = 1,
    FadeOutAndDestroy = 2,
    MoveOutToDownAndDestroy = 3,
    MoveOutToUpAndDestroy = 4,
    Animated = 5
  };

  /// Creates the panel of the template at path under parent, lets callback prepare it, opens it.
  template <class T>
  T* Create(const std::string& path, engine::Transform* parent, std::function<void(T*)> callback = {},
            OpenType type = OpenType::None, float duration = 0.3f, engine::Ease ease = engine::Ease::InOutSine,
            std::function<void(T*)> tweencallback = {}, float delay = 0) {
    engine::GameObject* object = PoolManager::Instance()->CreatePool(path, parent);
    if (object == nullptr) return nullptr;
    object->transform()->SetAsLastSibling();
    T* panel = object->GetComponent<T>();
    if constexpr (std::is_abstract_v<T>) {
      // A panel asked for by its interface must come with its template.
      if (panel == nullptr) {
        engine::Log::Error("{}: the template holds no panel of the kind asked for", path);
        engine::Object::Destroy(object);
        return nullptr;
      }
    } else if (panel == nullptr) {
      panel = object->AddComponent<T>();
    }
    if (callback) callback(panel);
    EffectWidget::PanelCallback opened;
    if (tweencallback) opened = [tweencallback](EffectWidget* widget) { tweencallback(static_cast<T*>(widget)); };
    Open(panel, type, duration, ease, std::move(opened), delay);
    return panel;
  }

  /// Closes the panel with its closing animation, then destroys it.
  void ClosePanel(EffectWidget* t, CloseType type, EffectWidget::Callback tweencallback = {}, float duration = 0.3f,
                  engine::Ease ease = engine::Ease::Linear, float delay = 0);
  /// Shows the screen mask for at least time seconds (a shorter request never shortens it).
  void ShowScreenMaskTime(float time);
  /// Loads a scene in single mode without the loading overlay.
  void LoadScene(const std::string& sceneName);

  engine::Ref<engine::GameObject> mScreenMask;
  float screenMaskTime = 0;

 private:
  void Open(EffectWidget* panel, OpenType type, float duration, engine::Ease ease, EffectWidget::PanelCallback opened,
            float delay);
  engine::GameObject* ScreenMask();
  void CountDown();
};

}  // namespace game
