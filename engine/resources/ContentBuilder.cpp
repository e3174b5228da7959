/*
 * Builds live objects from a parsed JSON document in two passes. The first walks the tree, creates
 * objects and components under inactive roots, records each object by path and queues the JSON
 * nodes whose fields are still unset; the second fills those fields, when every path can be
 * resolved. Problems collect in the caller's list instead of stopping the build, and a single new
 * one makes the whole build fail and its roots be destroyed. Roots are activated last, and only on
 * request. The document must outlive the build, because the queue points into its JSON.
 */
#include "engine/resources/ContentBuilder.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/JsonFieldReader.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <cstdint>
#include <set>
#include <unordered_map>

namespace engine {

struct ContentDocument::Data {
  nlohmann::json root;
};

ContentDocument::ContentDocument(std::unique_ptr<Data> data, std::string file)
    : data_(std::move(data)), file_(std::move(file)) {}

// Defaulted here because destroying the unique_ptr needs the complete Data type.
ContentDocument::~ContentDocument() = default;

// Returns nullptr with the reason added to problems. A top level that is a list or a plain value
// is refused, so the builders can look up keys on the root directly.
std::shared_ptr<const ContentDocument> ContentDocument::Parse(const std::string& text, const std::string& file,
                                                              std::vector<std::string>& problems) {
  std::optional<nlohmann::json> root = JsonFieldReader::Parse(text, file, problems);
  if (!root) return nullptr;
  if (!root->is_object()) {
    problems.push_back(fmt::format("{}: the file must hold one JSON object", file));
    return nullptr;
  }
  auto data = std::make_unique<Data>();
  data->root = std::move(*root);
  return std::make_shared<const ContentDocument>(std::move(data), file);
}

namespace {

using Json = nlohmann::json;

const std::set<std::string> kObjectKeys = {"name", "active", "layer", "tag", "transform", "rect",
                                           "components", "children", "prefab"};
// Keys that TransformNode and ApplyTransform deal with themselves; any other key of a transform
// node is taken as a field of its type.
const std::set<std::string> kTransformKeys = {"type", "position", "rotation", "scale"};

// A component whose fields are still to be read from node. The keys in reserved were handled when
// it was made and are skipped. Both pointers are borrowed: node from the document, reserved from a
// static set.
struct PendingFields {
  const Json* node;
  Component* component;
  const ComponentType* type;
  std::string objectPath;
  const std::set<std::string>* reserved;
};

// One build of one document: objects are made first, fields set after, so references may
// point anywhere in the document.
class Build {
 public:
  Build(const ContentDocument& document, std::vector<std::string>& problems)
      : problems_(problems),
        before_(problems.size()),
        reader_(document.file(), problems,
                {[this](const FieldType& type, void* field, const std::string& text, std::string& problem) {
                   return LinkReference(type, field, text, problem);
                 },
                 &Build::LinkAsset}) {}
  // The reader's callback holds this, so a copy would resolve references through the build it was
  // copied from.
  Build(const Build&) = delete;
  Build& operator=(const Build&) = delete;

  // Makes one object and then its children, depth first. A null result has already been reported,
  // and the subtree below it is skipped while its siblings are still built.
  GameObject* MakeObject(const Json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) {
      Problem(parentPath, "", "an object must be a JSON object");
      return nullptr;
    }
    const std::string name = Text(node, "name", "GameObject", parentPath);
    // A prefab's root has the empty path, a scene's root its own name. With a root "Hud" and a
    // child "Icon", the child is "Icon" in a prefab but "Hud/Icon" in a scene.
    const std::string path = parentPath.empty() && parent == nullptr && !scenePaths_ ? "" : Join(parentPath, name);
    for (const auto& [key, value] : node.items()) {
      if (!kObjectKeys.contains(key)) Problem(path, key, "unknown key");
    }
    GameObject* object =
        node.contains("prefab") ? MakeFromPrefab(node, parent, path, name) : MakeFresh(node, parent, path, name);
    if (object == nullptr) return nullptr;
    Record(path, object);
    ApplyObjectKeys(node, object, path);
    if (const Json* components = Member(node, "components", path, Json::value_t::array)) {
      for (const Json& component : *components) AddComponent(component, object, path);
    }
    // On a prefab instance these children come on top of the prefab's own, which are recorded
    // already and so win a path that both use.
    if (const Json* children = Member(node, "children", path, Json::value_t::array)) {
      for (const Json& child : *children) MakeObject(child, object->transform(), path);
    }
    return object;
  }

  // Must run after every MakeObject call, since a reference may name an object that comes later in
  // the document. It goes on after a bad field, so one build reports them all.
  void SetAllFields() {
    for (const PendingFields& pending : pending_) {
      for (const auto& [key, value] : pending.node->items()) {
        if (pending.reserved->contains(key)) continue;
        const FieldInfo* field = pending.type->fields.Find(key);
        if (field == nullptr) {
          Problem(pending.objectPath, key, fmt::format("{} has no field of this name", pending.type->name));
          continue;
        }
        ReadValue(*field->type, field->In(static_cast<void*>(pending.component)), value, pending.objectPath, key);
      }
    }
  }

  // Compares counts, so problems that the caller's list held before this build do not fail it: 2
  // before and 2 now is a success.
  bool ok() const { return problems_.size() == before_; }
  // Must be called before the first MakeObject, which fixes the paths.
  void UseScenePaths() { scenePaths_ = true; }

 private:
  static std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  void Problem(const std::string& objectPath, const std::string& field, const std::string& message) {
    reader_.Problem(Shown(objectPath), field, message);
  }

  // Returns nullptr both for an absent key and for one of the wrong kind, but only the latter is a
  // problem. Callers can therefore simply skip the part, and the build still fails where it
  // should.
  const Json* Member(const Json& node, const char* key, const std::string& path, Json::value_t kind) {
    auto it = node.find(key);
    if (it == node.end()) return nullptr;
    if (it->type() != kind) {
      Problem(path, key, kind == Json::value_t::array ? "must be a list" : "has the wrong kind of value");
      return nullptr;
    }
    return &*it;
  }

  void Record(const std::string& path, GameObject* object) {
    // The first object of a path wins, as finding by path does.
    byPath_.emplace(path, object);
  }

  // Objects of a nested prefab can be referred to by their paths in this document too.
  void RecordSubtree(Transform* top, const std::string& path) {
    for (Transform* child : top->children()) {
      const std::string childPath = Join(path, child->gameObject()->name());
      Record(childPath, child->gameObject());
      RecordSubtree(child, childPath);
    }
  }

  GameObject* MakeFresh(const Json& node, Transform* parent, const std::string& path, const std::string& name) {
    std::unique_ptr<Transform> transform;
    const ComponentType* transformType = nullptr;
    const Json* transformNode = TransformNode(node, path, transformType);
    // TransformNode leaves the type null unless it is a transform type, which is what makes this
    // cast valid. An unknown type falls back to a plain Transform, so the rest of the tree can
    // still be checked although the build will fail.
    if (transformType != nullptr && transformType->create) {
      transform.reset(static_cast<Transform*>(transformType->create().release()));
    } else {
      transform = std::make_unique<Transform>();
    }
    // Made inactive: nothing wakes before every field is set.
    const bool active = Flag(node, "active", true, path);
    // A child takes its own flag at once, because the inactive root above keeps it asleep; a root
    // has nothing above it and must wait for the end of the build.
    GameObject* object = GameObject::CreateWithTransform(std::move(transform), name, parent, parent != nullptr && active);
    if (parent == nullptr) roots_.emplace_back(object);
    if (transformNode != nullptr) ApplyTransform(*transformNode, object->transform(), transformType, path);
    return object;
  }

  // Places an instance of another prefab and lays this node's name, active flag and transform over
  // it. Keys that are absent leave the prefab's own values in place.
  GameObject* MakeFromPrefab(const Json& node, Transform* parent, const std::string& path, const std::string& name) {
    const Json& ref = node["prefab"];
    if (!ref.is_string()) {
      Problem(path, "prefab", "must be a resource path");
      return nullptr;
    }
    auto prefab = Resources::Load<Prefab>(ref.get<std::string>());
    if (!prefab) {
      Problem(path, "prefab", fmt::format("missing prefab '{}'", ref.get<std::string>()));
      return nullptr;
    }
    GameObject* object = prefab->InstantiateInactive(parent);
    if (object == nullptr) {
      Problem(path, "prefab", fmt::format("prefab '{}' could not be built", ref.get<std::string>()));
      return nullptr;
    }
    // Without this test the fallback name "GameObject" would replace the name that the prefab
    // gives.
    if (node.contains("name")) object->SetName(name);
    const bool active = Flag(node, "active", prefab->rootActive(), path);
    // As in MakeFresh, a root stays inactive until the whole document is built.
    object->SetActive(parent != nullptr && active);
    if (parent == nullptr) roots_.emplace_back(object);
    const ComponentType* transformType = nullptr;
    if (const Json* transformNode = TransformNode(node, path, transformType)) {
      // The transform exists already, so its fields are looked up by its actual type and not by
      // the type the node names.
      ApplyTransform(*transformNode, object->transform(), ComponentTypes::Of(*object->transform()), path);
    }
    RecordSubtree(object->transform(), path);
    return object;
  }

  // Finds the transform node and its type; "rect" defaults to RectTransform and "transform" to
  // Transform. With an unknown type the node is still returned and type is null, so that its
  // position, rotation and scale are checked too.
  const Json* TransformNode(const Json& node, const std::string& path, const ComponentType*& type) {
    const bool isRect = node.contains("rect");
    const char* key = isRect ? "rect" : "transform";
    const Json* transform = Member(node, key, path, Json::value_t::object);
    if (transform == nullptr) return nullptr;
    const std::string typeName = Text(*transform, "type", isRect ? "RectTransform" : "Transform", path);
    type = ComponentTypes::Find(typeName);
    if (type == nullptr || !type->isTransform) {
      Problem(path, key, fmt::format("unknown transform type '{}'", typeName));
      type = nullptr;
    }
    return transform;
  }

  // Position, rotation and scale refer to no other object, so they are set at once through the
  // setters. The other keys, which may hold references, wait for SetAllFields.
  void ApplyTransform(const Json& node, Transform* transform, const ComponentType* type, const std::string& path) {
    Vector3 v;
    if (ReadVector3(node, "position", path, v)) transform->SetLocalPosition(v);
    if (node.contains("rotation")) {
      Quaternion q;
      if (ReadValue(FieldTypeOf<Quaternion>(), &q, node["rotation"], path, "rotation")) transform->SetLocalRotation(q);
    }
    if (ReadVector3(node, "scale", path, v)) transform->SetLocalScale(v);
    if (type != nullptr) pending_.push_back({&node, transform, type, path, &kTransformKeys});
  }

  // False without a problem when the key is absent, so the caller leaves the transform's present
  // value alone.
  bool ReadVector3(const Json& node, const char* key, const std::string& path, Vector3& out) {
    auto it = node.find(key);
    return it != node.end() && ReadValue(FieldTypeOf<Vector3>(), &out, *it, path, key);
  }

  void ApplyObjectKeys(const Json& node, GameObject* object, const std::string& path) {
    if (auto it = node.find("layer"); it != node.end()) {
      // Compared as 64 bits before narrowing: 4294967296 is refused here, where a cast to a 32-bit
      // int first would turn it into layer 0.
      if (it->is_number_integer() && it->get<std::int64_t>() >= 0 && it->get<std::int64_t>() < 32) {
        object->SetLayer(static_cast<int>(it->get<std::int64_t>()));
      } else {
        Problem(path, "layer", "must be a whole number from 0 to 31");
      }
    }
    if (auto it = node.find("tag"); it != node.end()) {
      if (it->is_string()) {
        object->SetTag(it->get<std::string>());
      } else {
        Problem(path, "tag", "must be text");
      }
    }
  }

  // Creates a component and attaches it at once, so that references can find it, but leaves its
  // fields to SetAllFields. A bad entry is reported and skipped.
  void AddComponent(const Json& node, GameObject* object, const std::string& path) {
    // Static because the queued PendingFields keep its address after this call returns.
    static const std::set<std::string> reserved = {"type", "enabled"};
    if (!node.is_object() || !node.contains("type") || !node["type"].is_string()) {
      Problem(path, "components", "each component needs a \"type\"");
      return;
    }
    const std::string typeName = node["type"].get<std::string>();
    const ComponentType* type = ComponentTypes::Find(typeName);
    if (type == nullptr || !type->create) {
      Problem(path, "components", fmt::format("unknown component type '{}'", typeName));
      return;
    }
    // Every object gets its transform when it is created, so a second one cannot come in as a
    // component.
    if (type->isTransform) {
      Problem(path, "components", fmt::format("'{}' is a transform: give it as \"transform\" or \"rect\"", typeName));
      return;
    }
    std::unique_ptr<Component> component = type->create();
    if (auto enabled = node.find("enabled"); enabled != node.end() && enabled->is_boolean()) {
      // Set before Attach, so the component joins its object already in the wanted state.
      component->SetEnabled(enabled->get<bool>());
    }
    Component* attached = object->Attach(std::move(component), type->updateMask);
    pending_.push_back({&node, attached, type, path, &reserved});
  }

  // "." and an empty target both look up the empty path, under which a prefab's root is recorded.
  GameObject* Resolve(const std::string& target) const {
    auto it = byPath_.find(target == "." ? std::string() : target);
    return it == byPath_.end() ? nullptr : it->second;
  }

  // Resolves text of the form "path" or "path:Type", split at the last colon: "Hud/Icon:Image"
  // looks for an Image component on the object "Hud/Icon". Without a type name, the first
  // component that the field accepts is taken.
  bool LinkReference(const FieldType& type, void* field, const std::string& text, std::string& problem) const {
    const std::size_t colon = text.rfind(':');
    const std::string objectPath = colon == std::string::npos ? text : text.substr(0, colon);
    GameObject* object = Resolve(objectPath);
    if (object == nullptr) {
      problem = fmt::format("no object at path '{}'", objectPath);
      return false;
    }
    if (type.kind == FieldKind::ObjectRef) {
      type.setRef(field, object->id());
      return true;
    }
    const std::string wanted = colon == std::string::npos ? std::string() : text.substr(colon + 1);
    for (const auto& component : object->components()) {
      const ComponentType* actual = ComponentTypes::Of(*component);
      const bool named = wanted.empty() || (actual != nullptr && actual->name == wanted);
      // A matching name is not enough; the field must accept the component's type as well.
      if (named && type.accepts(component.get())) {
        type.setRef(field, component->id());
        return true;
      }
    }
    problem = fmt::format("object '{}' has no fitting {}component", objectPath, wanted.empty() ? "" : "'" + wanted + "' ");
    return false;
  }

  // Loads the asset as the type that the field asks for; a failed load leaves the field untouched
  // and becomes a problem of the document.
  static bool LinkAsset(const FieldType& type, void* field, const std::string& text, std::string& problem) {
    auto asset = Resources::Load(text, type.assetType);
    if (!asset) {
      problem = fmt::format("missing asset '{}'", text);
      return false;
    }
    type.setAsset(field, std::move(asset));
    return true;
  }

  bool ReadValue(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    return reader_.Read(type, field, value, Shown(path), name);
  }

  static std::string Shown(const std::string& objectPath) { return objectPath.empty() ? "<root>" : objectPath; }

  // A member that must be text or a bool when present; a problem (and the default) otherwise.
  std::string Text(const Json& node, const char* key, const std::string& fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (it->is_string()) return it->get<std::string>();
    Problem(path, key, "must be text");
    return fallback;
  }

  bool Flag(const Json& node, const char* key, bool fallback, const std::string& path) {
    auto it = node.find(key);
    if (it == node.end()) return fallback;
    if (it->is_boolean()) return it->get<bool>();
    Problem(path, key, "must be true or false");
    return fallback;
  }

 public:
  // The parentless objects in the order they were made; BuildScene matches them by index with the
  // "objects" list.
  std::vector<Ref<GameObject>> roots_;

 private:
  std::vector<std::string>& problems_;
  std::size_t before_;
  JsonFieldReader reader_;
  std::unordered_map<std::string, GameObject*> byPath_;
  std::vector<PendingFields> pending_;
  bool scenePaths_ = false;
};

void DestroyAll(const std::vector<Ref<GameObject>>& roots) {
  for (const auto& root : roots) Object::DestroyImmediate(root.get());
}

// Logs only what this build added: with from at 2 and 5 problems in all, it logs those at indices
// 2 to 4.
void Report(const std::vector<std::string>& problems, std::size_t from) {
  for (std::size_t i = from; i < problems.size(); ++i) Log::Error("{}", problems[i]);
}

}  // namespace

// A missing or non-boolean flag counts as active; a non-boolean one is reported by MakeObject, so
// such a build fails anyway.
bool ContentBuilder::RootActive(const ContentDocument& document) {
  auto active = document.data().root.find("active");
  return active == document.data().root.end() || !active->is_boolean() || active->get<bool>();
}

// Builds the root without a parent and attaches it only on success, so a failed build never
// touches the caller's hierarchy. When activate is false the root is returned inactive, and waking
// it is up to the caller.
GameObject* ContentBuilder::BuildPrefab(const ContentDocument& document, Transform* parent, bool activate,
                                        std::vector<std::string>& problems) {
  const std::size_t before = problems.size();
  Build build(document, problems);
  GameObject* root = build.MakeObject(document.data().root, nullptr, "");
  // Runs even if the root could not be made, so the fields queued so far are checked and reported
  // as well.
  build.SetAllFields();
  if (!build.ok() || root == nullptr) {
    DestroyAll(build.roots_);
    Report(problems, before);
    return nullptr;
  }
  // Attached before activation, so components that wake up already find themselves under their
  // final parent.
  if (parent != nullptr) root->transform()->SetParent(parent, false);
  if (activate) root->SetActive(RootActive(document));
  return root;
}

// Builds all the roots of a scene or none. Paths begin with the root's name here, because several
// roots share one document and must be told apart.
bool ContentBuilder::BuildScene(const ContentDocument& document, bool activate, std::vector<std::string>& problems) {
  const std::size_t before = problems.size();
  const Json& root = document.data().root;
  Build build(document, problems);
  build.UseScenePaths();
  auto objects = root.find("objects");
  if (objects == root.end() || !objects->is_array()) {
    // This adds a problem as well, so ok() below turns the missing list into a failed build.
    problems.push_back(fmt::format("{}: a scene needs an \"objects\" list", document.file()));
  } else {
    for (const auto& [key, value] : root.items()) {
      if (key != "objects") problems.push_back(fmt::format("{}: unknown key '{}'", document.file(), key));
    }
    for (const Json& node : *objects) build.MakeObject(node, nullptr, "");
    build.SetAllFields();
  }
  if (!build.ok()) {
    DestroyAll(build.roots_);
    Report(problems, before);
    return false;
  }
  if (activate) {
    // Starts only when every root is complete, since components may refer to other roots. Index i
    // fits both lists because an object that could not be made has added a problem, and the build
    // would have returned above.
    for (std::size_t i = 0; i < build.roots_.size(); ++i) {
      auto active = (*objects)[i].find("active");
      const bool on = active == (*objects)[i].end() || !active->is_boolean() || active->get<bool>();
      // Waking an earlier root may have destroyed this one, in which case the Ref gives null and
      // it is skipped.
      if (GameObject* object = build.roots_[i].get()) object->SetActive(on);
    }
  }
  return true;
}

}  // namespace engine
