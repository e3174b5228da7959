/*
 * Hands out game objects by name, reusing parked ones before instantiating a cached template. New
 * copies get their "@"-named labels and images filled, then take the requested name, which is the
 * key RecycleObj later parks them under. Timed recycles wait in a list that a repeating sweep
 * empties into the same pools.
 */
#include "game/ui/PoolManager.h"

#include "game/startup/StringTemplate.h"
#include "game/ui/UIAtlas.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace game {
namespace {

// Turns each two-character backslash-n in table text into one real newline. For a, backslash, n, b
// the match is at 1, the text shrinks to three characters and the search resumes at 2, just past
// the newline.
std::string WithLineBreaks(std::string text) {
  for (std::size_t at = text.find("\\n"); at != std::string::npos; at = text.find("\\n", at + 1)) {
    text.replace(at, 2, "\n");
  }
  return text;
}

}  // namespace

std::string PoolManager::Prefix(PoolType type) {
  switch (type) {
    case PoolType::None: return "";
    case PoolType::Award: return "Entities/Prefabs/Award/";
    case PoolType::Effect: return "Effect/Prefabs/";
    case PoolType::Map: return "Entities/Prefabs/Map/";
  }
  return "";
}

std::shared_ptr<engine::Prefab> PoolManager::Template(const std::string& objName, PoolType type) {
  // The cache is keyed by objName alone, without the type. A failed load is not stored, so the
  // next request tries again.
  if (auto known = templates_.find(objName); known != templates_.end()) return known->second;
  auto prefab = engine::Resources::Load<engine::Prefab>(Prefix(type) + objName);
  if (!prefab) {
    engine::Log::Error("创建  <{}{}>  物体失败", Prefix(type), objName);
    return nullptr;
  }
  ++templateLoads_;
  templates_[objName] = prefab;
  return prefab;
}

engine::GameObject* PoolManager::CreatePool(const std::string& objName, PoolType type, engine::Transform* parent) {
  // Parked objects leave in the order they came in. A reused one keeps its present parent and
  // texts, because parent and FillTexts apply to new copies only.
  auto& parked = _poolDic[objName];
  while (!parked.empty()) {
    engine::GameObject* object = parked.front().get();
    parked.erase(parked.begin());
    // One destroyed with its scene is dropped here, lazily.
    if (object == nullptr || object->IsDestroying()) continue;
    object->SetActive(true);
    return object;
  }
  auto prefab = Template(objName, type);
  if (!prefab) return nullptr;
  engine::GameObject* object = prefab->Instantiate(parent);
  if (object == nullptr) return nullptr;
  FillTexts(object);
  // RecycleObj files by the object's current name, so this must equal objName for the object to be
  // found again. Renaming it while in use would park it under another key.
  object->SetName(objName);
  return object;
}

void PoolManager::FillTexts(engine::GameObject* object) {
  for (engine::Text* label : object->GetComponentsInChildren<engine::Text>(true)) {
    const std::string& key = label->gameObject()->name();
    if (key.empty() || key.front() != '@') continue;
    if (auto row = StringTemplate::Tem(key)) label->SetText(WithLineBreaks(row->text));
  }
  for (engine::Image* image : object->GetComponentsInChildren<engine::Image>(true)) {
    const std::string& key = image->gameObject()->name();
    if (key.empty() || key.front() != '@') continue;
    if (auto row = StringTemplate::Tem(key)) image->SetSprite(UIAtlas::GetSprite(UIAtlas::AtlasType::Game, row->text));
  }
}

void PoolManager::RecycleObj(engine::GameObject* obj, bool isNullParent) {
  if (obj == nullptr || obj->IsDestroying()) return;
  obj->SetActive(false);
  if (isNullParent) obj->transform()->SetParent(nullptr);
  _poolDic[obj->name()].emplace_back(obj);
}

void PoolManager::TimingRecycleObj(float dtime, engine::GameObject* pool, bool isNullParent) {
  _lis_AwaitRecycle.push_back({dtime, engine::Time::time(), isNullParent, pool});
  // One repeating sweep serves all entries, so it is started only when none is running.
  if (!IsInvoking("UpdateRecycleList")) InvokeRepeating("UpdateRecycleList", [this] { UpdateRecycleList(); }, 0, 0.1f);
}

void PoolManager::UpdateRecycleList() {
  if (_lis_AwaitRecycle.empty()) return;
  // Counts down once per removed entry and reaches 0 only if this pass empties the list. With
  // three waiting and two due it ends at 1 and the sweep goes on.
  _cancellation = static_cast<int>(_lis_AwaitRecycle.size());
  const float now = engine::Time::time();
  for (std::size_t i = 0; i < _lis_AwaitRecycle.size();) {
    AwaitRecycle& entry = _lis_AwaitRecycle[i];
    engine::GameObject* object = entry.Pool.get();
    // An object destroyed before its time simply drops out.
    if (object != nullptr && now - entry.StartTime <= entry.AwaitTime) {
      ++i;
      continue;
    }
    if (object != nullptr) {
      // Detached here, so RecycleObj is told not to do it again.
      if (entry.IsNullParent) object->transform()->SetParent(nullptr);
      RecycleObj(object, false);
    }
    // Erasing slides the next entry into slot i, so i is not advanced, and the entry reference
    // must not be used after this.
    _lis_AwaitRecycle.erase(_lis_AwaitRecycle.begin() + static_cast<std::ptrdiff_t>(i));
    if (--_cancellation == 0) CancelInvoke("UpdateRecycleList");
  }
}

std::size_t PoolManager::ParkedCount(const std::string& name) const {
  // Uses find rather than operator[], so asking adds no empty pool. Destroyed objects not yet
  // dropped by CreatePool still count.
  auto it = _poolDic.find(name);
  return it == _poolDic.end() ? 0 : it->second.size();
}

}  // namespace game
