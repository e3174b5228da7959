/*
 * Makes the UI known to the engine's registries under string keys: component classes by name,
 * animatable properties by class and property name, and fonts by file extension. RegisterUiTypes
 * is the single entry point; it runs the component and binding steps below, then lets SpriteLoader
 * add its own loaders. The animation bindings hold no object: their closures take a GameObject and
 * look the component up on each call, so one registered binding serves many objects.
 */
#include "engine/ui/UiTypes.h"

#include "engine/anim/AnimationBindings.h"
#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Font.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Mask.h"
#include "engine/ui/GifPlayer.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteLoader.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {
namespace {

// The colour of the first T on an object as four animatable channels.
template <class T>
AnimationBinding ColorBinding() {
  AnimationBinding binding;
  // The number of floats the two closures below index, v[0] to v[3]; the count and the closures
  // must change together.
  binding.channels = 4;
  // On an object without a T nothing is written, so v keeps whatever the caller put there.
  binding.read = [](GameObject& go, float* v) {
    if (const T* graphic = go.GetComponent<T>()) {
      const Color& c = graphic->color();
      v[0] = c.r, v[1] = c.g, v[2] = c.b, v[3] = c.a;
    }
  };
  // Sets all four channels at once: to animate alpha alone, the caller must still pass r, g and b,
  // for instance as read returned them.
  binding.write = [](GameObject& go, const float* v) {
    if (T* graphic = go.GetComponent<T>()) graphic->SetColor(Color(v[0], v[1], v[2], v[3]));
  };
  return binding;
}

// A Vector2 property of the object's RectTransform as two animatable channels.
AnimationBinding RectBinding(Vector2 (RectTransform::*get)() const, void (RectTransform::*set)(const Vector2&)) {
  AnimationBinding binding;
  // One float for x and one for y, in the order both closures use.
  binding.channels = 2;
  // The member pointers are captured by value because the closures outlive this call.
  binding.read = [get](GameObject& go, float* v) {
    if (auto* rt = RectTransform::Of(go.transform())) {
      const Vector2 value = (rt->*get)();
      v[0] = value.x, v[1] = value.y;
    }
  };
  // Goes through the setter given, not a field, so whatever the setter does on a change also
  // happens under animation. An object without a RectTransform is skipped.
  binding.write = [set](GameObject& go, const float* v) {
    if (auto* rt = RectTransform::Of(go.transform())) (rt->*set)(Vector2(v[0], v[1]));
  };
  return binding;
}

// The strings are the keys that ComponentTypes::Find looks up, so a class renamed in C++ should
// keep its string.
void RegisterComponents() {
  ComponentTypes::Register<RectTransform>("RectTransform");
  ComponentTypes::Register<Canvas>("Canvas");
  ComponentTypes::Register<CanvasScaler>("CanvasScaler");
  ComponentTypes::Register<CanvasGroup>("CanvasGroup");
  ComponentTypes::Register<Image>("Image");
  ComponentTypes::Register<RawImage>("RawImage");
  ComponentTypes::Register<GifPlayer>("GifPlayer");
  ComponentTypes::Register<Text>("Text");
  ComponentTypes::Register<Button>("Button");
  ComponentTypes::Register<Toggle>("Toggle");
  ComponentTypes::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup");
  ComponentTypes::Register<VerticalLayoutGroup>("VerticalLayoutGroup");
  ComponentTypes::Register<GridLayoutGroup>("GridLayoutGroup");
  ComponentTypes::Register<ContentSizeFitter>("ContentSizeFitter");
  ComponentTypes::Register<Mask>("Mask");
  ComponentTypes::Register<RectMask2D>("RectMask2D");
}

void RegisterBindings() {
  AnimationBindings::Register("Image", "color", ColorBinding<Image>());
  AnimationBindings::Register("RawImage", "color", ColorBinding<RawImage>());
  AnimationBindings::Register("Text", "color", ColorBinding<Text>());
  // A single float needs no channel array, so this passes just a setter, where the other
  // properties pass a whole AnimationBinding.
  AnimationBindings::Register("CanvasGroup", "alpha", [](GameObject& go, float alpha) {
    if (CanvasGroup* group = go.GetComponent<CanvasGroup>()) group->SetAlpha(alpha);
  });
  AnimationBindings::Register("RectTransform", "anchoredPosition",
                              RectBinding(&RectTransform::anchoredPosition, &RectTransform::SetAnchoredPosition));
  AnimationBindings::Register("RectTransform", "sizeDelta",
                              RectBinding(&RectTransform::sizeDelta, &RectTransform::SetSizeDelta));
}

}  // namespace

void RegisterUiTypes() {
  RegisterComponents();
  RegisterBindings();
  SpriteLoader::Register();
  Resources::RegisterLoader<Font>({".ttf", ".otf", ".ttc"}, [](const std::filesystem::path& file, const std::string&) {
    // A font from content still falls back to the system CJK font for characters it lacks.
    std::vector<std::filesystem::path> files{file};
    // The content font stays first in the list and the system font follows it. Where the family is
    // not installed, the list holds the content file alone.
    if (auto cjk = Font::FindFamily("WenQuanYi Micro Hei")) files.push_back(*cjk);
    return std::static_pointer_cast<Asset>(Font::FromFiles(files));
  });
}

}  // namespace engine
