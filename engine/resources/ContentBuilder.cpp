#include "engine/resources/ContentBuilder.h"

#include "engine/core/ComponentTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/resources/Prefab.h"
#include "engine/resources/Resources.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include <set>
#include <unordered_map>

namespace engine {

struct ContentDocument::Data {
  nlohmann::json root;
};

ContentDocument::ContentDocument(std::unique_ptr<Data> data, std::string file)
    : data_(std::move(data)), file_(std::move(file)) {}

ContentDocument::~ContentDocument() = default;

std::shared_ptr<const ContentDocument> ContentDocument::Parse(const std::string& text, const std::string& file,
                                                              std::vector<std::string>& problems) {
  auto data = std::make_unique<Data>();
  try {
    data->root = nlohmann::json::parse(text);
  } catch (const nlohmann::json::parse_error& error) {
    problems.push_back(fmt::format("{}: not valid JSON: {}", file, error.what()));
    return nullptr;
  }
  if (!data->root.is_object()) {
    problems.push_back(fmt::format("{}: the file must hold one JSON object", file));
    return nullptr;
  }
  return std::make_shared<const ContentDocument>(std::move(data), file);
}

namespace {

using Json = nlohmann::json;

const std::set<std::string> kObjectKeys = {"name", "active", "layer", "tag", "transform", "rect",
                                           "components", "children", "prefab"};
const std::set<std::string> kTransformKeys = {"type", "position", "rotation", "scale"};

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
      : file_(document.file()), problems_(problems), before_(problems.size()) {}

  GameObject* MakeObject(const Json& node, Transform* parent, const std::string& parentPath) {
    if (!node.is_object()) {
      Problem(parentPath, "", "an object must be a JSON object");
      return nullptr;
    }
    const std::string name = node.value("name", std::string("GameObject"));
    const std::string path = parentPath.empty() && parent == nullptr && !scenePaths_ ? "" : Join(parentPath, name);
    for (const auto& [key, value] : node.items()) {
      if (!kObjectKeys.contains(key)) Problem(path, key, "unknown key");
    }
    GameObject* object = node.contains("prefab") ? MakeFromPrefab(node, parent, path) : MakeFresh(node, parent, path);
    if (object == nullptr) return nullptr;
    Record(path, object);
    ApplyObjectKeys(node, object, path);
    if (const Json* components = Member(node, "components", path, Json::value_t::array)) {
      for (const Json& component : *components) AddComponent(component, object, path);
    }
    if (const Json* children = Member(node, "children", path, Json::value_t::array)) {
      for (const Json& child : *children) MakeObject(child, object->transform(), path);
    }
    return object;
  }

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

  bool ok() const { return problems_.size() == before_; }
  void UseScenePaths() { scenePaths_ = true; }

 private:
  static std::string Join(const std::string& parent, const std::string& name) {
    return parent.empty() ? name : parent + "/" + name;
  }

  void Problem(const std::string& objectPath, const std::string& field, const std::string& message) {
    std::string where = fmt::format("{}: object '{}'", file_, objectPath.empty() ? "<root>" : objectPath);
    if (!field.empty()) where += fmt::format(": field '{}'", field);
    problems_.push_back(where + ": " + message);
  }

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

  GameObject* MakeFresh(const Json& node, Transform* parent, const std::string& path) {
    std::unique_ptr<Transform> transform;
    const ComponentType* transformType = nullptr;
    const Json* transformNode = TransformNode(node, path, transformType);
    if (transformType != nullptr && transformType->create) {
      transform.reset(static_cast<Transform*>(transformType->create().release()));
    } else {
      transform = std::make_unique<Transform>();
    }
    // Made inactive: nothing wakes before every field is set.
    GameObject* object = GameObject::CreateWithTransform(std::move(transform), node.value("name", std::string("GameObject")),
                                                         parent, parent != nullptr && node.value("active", true));
    if (parent == nullptr) roots_.emplace_back(object);
    if (transformNode != nullptr) ApplyTransform(*transformNode, object->transform(), transformType, path);
    return object;
  }

  GameObject* MakeFromPrefab(const Json& node, Transform* parent, const std::string& path) {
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
    if (node.contains("name")) object->SetName(node["name"].get<std::string>());
    object->SetActive(parent != nullptr && node.value("active", prefab->rootActive()));
    if (parent == nullptr) roots_.emplace_back(object);
    const ComponentType* transformType = nullptr;
    if (const Json* transformNode = TransformNode(node, path, transformType)) {
      ApplyTransform(*transformNode, object->transform(), ComponentTypes::Of(*object->transform()), path);
    }
    RecordSubtree(object->transform(), path);
    return object;
  }

  const Json* TransformNode(const Json& node, const std::string& path, const ComponentType*& type) {
    const bool isRect = node.contains("rect");
    const char* key = isRect ? "rect" : "transform";
    const Json* transform = Member(node, key, path, Json::value_t::object);
    if (transform == nullptr) return nullptr;
    const std::string typeName = transform->value("type", std::string(isRect ? "RectTransform" : "Transform"));
    type = ComponentTypes::Find(typeName);
    if (type == nullptr || !type->isTransform) {
      Problem(path, key, fmt::format("unknown transform type '{}'", typeName));
      type = nullptr;
    }
    return transform;
  }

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

  bool ReadVector3(const Json& node, const char* key, const std::string& path, Vector3& out) {
    auto it = node.find(key);
    return it != node.end() && ReadValue(FieldTypeOf<Vector3>(), &out, *it, path, key);
  }

  void ApplyObjectKeys(const Json& node, GameObject* object, const std::string& path) {
    if (auto it = node.find("layer"); it != node.end()) {
      if (it->is_number_integer() && it->get<int>() >= 0 && it->get<int>() < 32) {
        object->SetLayer(it->get<int>());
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

  void AddComponent(const Json& node, GameObject* object, const std::string& path) {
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
    if (type->isTransform) {
      Problem(path, "components", fmt::format("'{}' is a transform: give it as \"transform\" or \"rect\"", typeName));
      return;
    }
    std::unique_ptr<Component> component = type->create();
    if (auto enabled = node.find("enabled"); enabled != node.end() && enabled->is_boolean()) {
      component->SetEnabled(enabled->get<bool>());
    }
    Component* attached = object->Attach(std::move(component), type->updateMask);
    pending_.push_back({&node, attached, type, path, &reserved});
  }

  bool Fail(const std::string& path, const std::string& field, const FieldType& type, const Json& value) {
    Problem(path, field, fmt::format("expects {}, not {}", type.name, value.dump()));
    return false;
  }

  bool ReadFloats(const Json& value, std::size_t minCount, std::size_t maxCount, float* out) {
    if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
    for (std::size_t i = 0; i < value.size(); ++i) {
      if (!value[i].is_number()) return false;
      out[i] = value[i].get<float>();
    }
    return true;
  }

  bool ReadValue(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    float f[4] = {0, 0, 0, 1};
    switch (type.kind) {
      case FieldKind::Bool:
        if (!value.is_boolean()) return Fail(path, name, type, value);
        *static_cast<bool*>(field) = value.get<bool>();
        return true;
      case FieldKind::Int:
        if (!value.is_number_integer()) return Fail(path, name, type, value);
        *static_cast<int*>(field) = value.get<int>();
        return true;
      case FieldKind::Float:
        if (!value.is_number()) return Fail(path, name, type, value);
        *static_cast<float*>(field) = value.get<float>();
        return true;
      case FieldKind::String:
        if (!value.is_string()) return Fail(path, name, type, value);
        *static_cast<std::string*>(field) = value.get<std::string>();
        return true;
      case FieldKind::Vector2:
        if (!ReadFloats(value, 2, 2, f)) return Fail(path, name, type, value);
        *static_cast<Vector2*>(field) = Vector2(f[0], f[1]);
        return true;
      case FieldKind::Vector3:
        if (!ReadFloats(value, 3, 3, f)) return Fail(path, name, type, value);
        *static_cast<Vector3*>(field) = Vector3(f[0], f[1], f[2]);
        return true;
      case FieldKind::Vector4:
        if (!ReadFloats(value, 4, 4, f)) return Fail(path, name, type, value);
        *static_cast<Vector4*>(field) = Vector4(f[0], f[1], f[2], f[3]);
        return true;
      case FieldKind::Rect:
        if (!ReadFloats(value, 4, 4, f)) return Fail(path, name, type, value);
        *static_cast<Rect*>(field) = Rect(f[0], f[1], f[2], f[3]);
        return true;
      case FieldKind::Quaternion:
        // Euler angles in degrees, as content authors think of rotations; four numbers are x, y, z, w.
        if (ReadFloats(value, 3, 3, f)) {
          *static_cast<Quaternion*>(field) = Quaternion::Euler(f[0], f[1], f[2]);
          return true;
        }
        if (!ReadFloats(value, 4, 4, f)) return Fail(path, name, type, value);
        *static_cast<Quaternion*>(field) = Quaternion(f[0], f[1], f[2], f[3]).normalized();
        return true;
      case FieldKind::Color:
        return ReadColor(value, *static_cast<Color*>(field), path, name, type);
      case FieldKind::Enum:
        return ReadEnum(type, field, value, path, name);
      case FieldKind::ObjectRef:
      case FieldKind::ComponentRef:
        return ReadReference(type, field, value, path, name);
      case FieldKind::AssetRef:
        return ReadAsset(type, field, value, path, name);
      case FieldKind::List:
        return ReadList(type, field, value, path, name);
      case FieldKind::Struct:
        return ReadStruct(type, field, value, path, name);
    }
    return Fail(path, name, type, value);
  }

  bool ReadColor(const Json& value, Color& out, const std::string& path, const std::string& name, const FieldType& type) {
    if (value.is_string()) {
      if (Color::TryParseHtml(value.get<std::string>(), out)) return true;
      return Fail(path, name, type, value);
    }
    float f[4] = {0, 0, 0, 1};
    if (!ReadFloats(value, 3, 4, f)) return Fail(path, name, type, value);
    out = Color(f[0], f[1], f[2], f[3]);
    return true;
  }

  bool ReadEnum(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    if (value.is_string()) {
      for (const auto& [valueName, number] : type.enumValues) {
        if (valueName == value.get<std::string>()) {
          type.setEnum(field, number);
          return true;
        }
      }
    }
    std::string names;
    for (const auto& entry : type.enumValues) names += (names.empty() ? "" : ", ") + entry.first;
    Problem(path, name, fmt::format("expects one of: {}", names));
    return false;
  }

  GameObject* Resolve(const std::string& target) const {
    auto it = byPath_.find(target == "." ? std::string() : target);
    return it == byPath_.end() ? nullptr : it->second;
  }

  bool ReadReference(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    if (value.is_null()) {
      type.setRef(field, {});
      return true;
    }
    if (!value.is_string()) return Fail(path, name, type, value);
    const std::string text = value.get<std::string>();
    const std::size_t colon = text.rfind(':');
    const std::string objectPath = colon == std::string::npos ? text : text.substr(0, colon);
    GameObject* object = Resolve(objectPath);
    if (object == nullptr) {
      Problem(path, name, fmt::format("no object at path '{}'", objectPath));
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
      if (named && type.accepts(component.get())) {
        type.setRef(field, component->id());
        return true;
      }
    }
    Problem(path, name, fmt::format("object '{}' has no fitting {}component", objectPath,
                                    wanted.empty() ? "" : "'" + wanted + "' "));
    return false;
  }

  bool ReadAsset(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    if (value.is_null()) {
      type.setAsset(field, nullptr);
      return true;
    }
    if (!value.is_string()) return Fail(path, name, type, value);
    auto asset = Resources::Load(value.get<std::string>(), type.assetType);
    if (!asset) {
      Problem(path, name, fmt::format("missing asset '{}'", value.get<std::string>()));
      return false;
    }
    type.setAsset(field, std::move(asset));
    return true;
  }

  bool ReadList(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    if (!value.is_array()) return Fail(path, name, type, value);
    type.resize(field, value.size());
    bool ok = true;
    for (std::size_t i = 0; i < value.size(); ++i) {
      ok = ReadValue(*type.element, type.at(field, i), value[i], path, fmt::format("{}[{}]", name, i)) && ok;
    }
    return ok;
  }

  bool ReadStruct(const FieldType& type, void* field, const Json& value, const std::string& path, const std::string& name) {
    if (!value.is_object()) return Fail(path, name, type, value);
    bool ok = true;
    for (const auto& [key, item] : value.items()) {
      const FieldInfo* member = nullptr;
      for (const FieldInfo& candidate : *type.fields) {
        if (candidate.name == key) member = &candidate;
      }
      if (member == nullptr) {
        Problem(path, name + "." + key, "no field of this name");
        ok = false;
        continue;
      }
      ok = ReadValue(*member->type, member->In(field), item, path, name + "." + key) && ok;
    }
    return ok;
  }

 public:
  std::vector<Ref<GameObject>> roots_;

 private:
  std::string file_;
  std::vector<std::string>& problems_;
  std::size_t before_;
  std::unordered_map<std::string, GameObject*> byPath_;
  std::vector<PendingFields> pending_;
  bool scenePaths_ = false;
};

void DestroyAll(const std::vector<Ref<GameObject>>& roots) {
  for (const auto& root : roots) Object::DestroyImmediate(root.get());
}

void Report(const std::vector<std::string>& problems, std::size_t from) {
  for (std::size_t i = from; i < problems.size(); ++i) Log::Error("{}", problems[i]);
}

}  // namespace

bool ContentBuilder::RootActive(const ContentDocument& document) { return document.data().root.value("active", true); }

GameObject* ContentBuilder::BuildPrefab(const ContentDocument& document, Transform* parent, bool activate,
                                        std::vector<std::string>& problems) {
  const std::size_t before = problems.size();
  Build build(document, problems);
  GameObject* root = build.MakeObject(document.data().root, nullptr, "");
  build.SetAllFields();
  if (!build.ok() || root == nullptr) {
    DestroyAll(build.roots_);
    Report(problems, before);
    return nullptr;
  }
  if (parent != nullptr) root->transform()->SetParent(parent, false);
  if (activate) root->SetActive(RootActive(document));
  return root;
}

bool ContentBuilder::BuildScene(const ContentDocument& document, bool activate, std::vector<std::string>& problems) {
  const std::size_t before = problems.size();
  const Json& root = document.data().root;
  Build build(document, problems);
  build.UseScenePaths();
  auto objects = root.find("objects");
  if (objects == root.end() || !objects->is_array()) {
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
    for (std::size_t i = 0; i < build.roots_.size(); ++i) {
      if (GameObject* object = build.roots_[i].get()) object->SetActive((*objects)[i].value("active", true));
    }
  }
  return true;
}

}  // namespace engine
