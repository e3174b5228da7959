#pragma once

#include "game/ui/Singleton.h"

#include "engine/core/Ref.h"
#include "engine/resources/Prefab.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace game {

/// Which folder a pooled object's template comes from.
enum class PoolType { None = 0, Award = 1, Effect = 2, Map = 3 };

/// Every object made from a template comes from here: templates load once, parked objects of a
/// name are handed back before new ones are made, and new ones get their "@"-named labels and
/// images filled from the string table.
class PoolManager : public Singleton<PoolManager> {
 public:
  static constexpr const char* kTypeName = "PoolManager";

  /// One timed recycle.
  struct AwaitRecycle {
    float AwaitTime = 0;
    float StartTime = 0;
    bool IsNullParent = false;
    engine::Ref<engine::GameObject> Pool;
  };

  /// An active object of the template at a full path ("UI/Prefabs/GuidePanel").
  engine::GameObject* CreatePool(const std::string& objName, engine::Transform* parent) {
    return CreatePool(objName, PoolType::None, parent);
  }
  /// An active object of a name: a parked one, else a new copy under parent; nullptr when the
  /// template does not exist.
  engine::GameObject* CreatePool(const std::string& objName, PoolType type, engine::Transform* parent);
  /// Parks the object (inactive, detached when isNullParent) under its current name.
  void RecycleObj(engine::GameObject* obj, bool isNullParent);
  /// Parks the object once more than dtime seconds of game time have passed.
  void TimingRecycleObj(float dtime, engine::GameObject* pool, bool isNullParent);
  /// The sweep of timed recycles (every 0.1 s while entries wait).
  void UpdateRecycleList();

  /// The resource folder of a pool type.
  static std::string Prefix(PoolType type);
  /// Number of objects parked under a name.
  std::size_t ParkedCount(const std::string& name) const;
  /// Number of timed recycles waiting.
  std::size_t WaitingCount() const { return _lis_AwaitRecycle.size(); }
  /// Number of template loads so far.
  int templateLoads() const { return templateLoads_; }

 private:
  std::shared_ptr<engine::Prefab> Template(const std::string& objName, PoolType type);
  static void FillTexts(engine::GameObject* object);

  std::map<std::string, std::vector<engine::Ref<engine::GameObject>>> _poolDic;
  std::map<std::string, std::shared_ptr<engine::Prefab>> templates_;
  std::vector<AwaitRecycle> _lis_AwaitRecycle;
  int _cancellation = 0;
  int templateLoads_ = 0;
};

}  // namespace game
