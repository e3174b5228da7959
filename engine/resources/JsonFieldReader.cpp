/*
 * Turns parsed JSON into typed fields in memory, guided by FieldType descriptions. Read is the
 * centre: it switches on the field's kind, handles simple values itself and passes the others to a
 * helper, while ReadMembers and ReadList call back into it for nested values. Object references
 * and assets are resolved by the callbacks in links_. A problem does not stop the reading: it is
 * added to problems_ with its file, object path and field, and false travels up to the caller. By
 * then other fields may already have been written, so a caller that needs all or nothing must read
 * into a copy.
 */
#include "engine/resources/JsonFieldReader.h"

#include "engine/core/Fields.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdint>

namespace engine {
namespace {

using Json = nlohmann::json;

constexpr std::size_t kShownValue = 60;

// A value as a message shows it: short, and never throwing on odd text.
std::string Shown(const Json& value) {
  std::string text = value.dump(-1, ' ', false, Json::error_handler_t::replace);
  // The limit counts bytes of the dumped text, quotes included: a plain 100-letter string dumps to
  // 102 bytes and is shown as its first 60 followed by three dots.
  if (text.size() > kShownValue) text = text.substr(0, kShownValue) + "...";
  return text;
}

// The one rule for numbers: a value the field cannot hold is refused, never wrapped or rounded
// into range.
bool ToFloat(const Json& value, float& out) {
  if (!value.is_number()) return false;
  const double number = value.get<double>();
  // The range is tested on the double, before the cast, because converting a double beyond float's
  // range is undefined. 1e39 is refused here, while 0.1 passes and takes the nearest float.
  if (!std::isfinite(number) || std::fabs(number) > FLT_MAX) return false;
  out = static_cast<float>(number);
  return true;
}

// The caller's out needs room for maxCount floats. A wrong element count fails before anything is
// written, but a bad element leaves the earlier ones in out. With fewer than maxCount elements the
// remaining slots keep the caller's defaults.
bool ReadFloats(const Json& value, std::size_t minCount, std::size_t maxCount, float* out) {
  if (!value.is_array() || value.size() < minCount || value.size() > maxCount) return false;
  for (std::size_t i = 0; i < value.size(); ++i) {
    if (!ToFloat(value[i], out[i])) return false;
  }
  return true;
}

bool InIntRange(const Json& value) {
  // Expects a JSON integer. Unsigned values need their own test: read as int64,
  // 18446744073709551615 would wrap to -1 and pass the range check below.
  if (value.is_number_unsigned()) return value.get<std::uint64_t>() <= static_cast<std::uint64_t>(INT_MAX);
  const std::int64_t number = value.get<std::int64_t>();
  return number >= INT_MIN && number <= INT_MAX;
}

// Builds the dotted field path for messages: "size" at the top level, "body.size" inside a member
// named body.
std::string Join(const std::string& prefix, const std::string& name) {
  return prefix.empty() ? name : prefix + "." + name;
}

}  // namespace

JsonFieldReader::JsonFieldReader(std::string file, std::vector<std::string>& problems, Links links)
    : file_(std::move(file)), problems_(problems), links_(std::move(links)) {}

std::optional<Json> JsonFieldReader::Parse(std::string_view text, const std::string& file,
                                           std::vector<std::string>& problems) {
  // nlohmann reports bad syntax by throwing, and empty text counts as bad syntax. Catching it here
  // turns it into one problem line, so callers need only test the optional.
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& error) {
    problems.push_back(fmt::format("{}: not valid JSON: {}", file, error.what()));
    return std::nullopt;
  }
}

// Empty parts are left out. With all of them given, the result reads "a.json: object 'Root/Door':
// field 'size': message".
std::string JsonFieldReader::Format(std::string_view file, std::string_view objectPath, std::string_view field,
                                    std::string_view message) {
  std::string where(file);
  if (!objectPath.empty()) where += fmt::format(": object '{}'", objectPath);
  if (!field.empty()) where += fmt::format(": field '{}'", field);
  return fmt::format("{}: {}", where, message);
}

void JsonFieldReader::Problem(const std::string& objectPath, const std::string& field, const std::string& message) {
  problems_.push_back(Format(file_, objectPath, field, message));
}

// Returns false, so that a caller can report a mismatch and leave in one statement.
bool JsonFieldReader::Fail(const std::string& path, const std::string& name, const FieldType& type, const Json& value) {
  Problem(path, name, fmt::format("expects {}, not {}", type.name, Shown(value)));
  return false;
}

// The pointer must refer to an object of the very type that type describes, since the casts below
// are unchecked. The number, string and vector cases write the field only after the value has
// passed its checks.
bool JsonFieldReader::Read(const FieldType& type, void* field, const Json& value, const std::string& path,
                           const std::string& name) {
  float f[4] = {0, 0, 0, 1};
  switch (type.kind) {
    case FieldKind::Bool:
      if (!value.is_boolean()) return Fail(path, name, type, value);
      *static_cast<bool*>(field) = value.get<bool>();
      return true;
    case FieldKind::Int:
      return ReadInt(field, value, path, name);
    case FieldKind::Int64:
      // True for signed and unsigned JSON integers but not for 5.0, which is stored as a float and
      // refused. The unsigned test that follows keeps 9223372036854775808 from wrapping to a
      // negative number.
      if (!value.is_number_integer()) return Fail(path, name, type, value);
      if (value.is_number_unsigned() && value.get<std::uint64_t>() > static_cast<std::uint64_t>(INT64_MAX)) {
        Problem(path, name, fmt::format("expects 64-bit int, not {} (out of range)", Shown(value)));
        return false;
      }
      *static_cast<std::int64_t*>(field) = value.get<std::int64_t>();
      return true;
    case FieldKind::Float:
      if (!ToFloat(value, f[0])) return Fail(path, name, type, value);
      *static_cast<float*>(field) = f[0];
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
      // An array of four failed the call above on its count alone, so f is still untouched. The
      // result is normalized, so the file's numbers need not have unit length.
      if (!ReadFloats(value, 4, 4, f)) return Fail(path, name, type, value);
      *static_cast<Quaternion*>(field) = Quaternion(f[0], f[1], f[2], f[3]).normalized();
      return true;
    case FieldKind::Color:
      return ReadColor(type, field, value, path, name);
    case FieldKind::Enum:
      return ReadEnum(type, field, value, path, name);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
      return ReadLinked(links_.reference, type, field, value, path, name);
    case FieldKind::AssetRef:
      return ReadLinked(links_.asset, type, field, value, path, name);
    case FieldKind::List:
      return ReadList(type, field, value, path, name);
    case FieldKind::Struct:
      if (!value.is_object()) return Fail(path, name, type, value);
      return ReadMembers(*type.fields, field, value, path, name);
  }
  return Fail(path, name, type, value);
}

bool JsonFieldReader::ReadMembers(const std::vector<FieldInfo>& fields, void* record, const Json& object,
                                  const std::string& path, const std::string& prefix) {
  bool ok = true;
  // Walks the members of the JSON object rather than the declared fields, so a field the file
  // leaves out keeps its value and a name nobody declared is noticed.
  for (const auto& [key, item] : object.items()) {
    const FieldInfo* member = nullptr;
    for (const FieldInfo& candidate : fields) {
      if (candidate.name == key) member = &candidate;
    }
    if (member == nullptr) {
      Problem(path, Join(prefix, key), "no field of this name");
      ok = false;
      continue;
    }
    // Read stands before ok so that it runs even after an earlier failure. The other way round, &&
    // would skip it and only the first problem would be reported.
    ok = Read(*member->type, member->In(record), item, path, Join(prefix, key)) && ok;
  }
  return ok;
}

bool JsonFieldReader::ReadInt(void* field, const Json& value, const std::string& path, const std::string& name) {
  if (!value.is_number_integer()) return Fail(path, name, FieldTypeOf<int>(), value);
  // Kept apart from the type check so the message can tell the two cases apart: 3000000000 is an
  // integer, yet out of range for int.
  if (!InIntRange(value)) {
    Problem(path, name, fmt::format("expects int, not {} (out of range)", Shown(value)));
    return false;
  }
  *static_cast<int*>(field) = static_cast<int>(value.get<std::int64_t>());
  return true;
}

bool JsonFieldReader::ReadColor(const FieldType& type, void* field, const Json& value, const std::string& path,
                                const std::string& name) {
  Color& out = *static_cast<Color*>(field);
  if (value.is_string()) {
    if (Color::TryParseHtml(value.get<std::string>(), out)) return true;
    return Fail(path, name, type, value);
  }
  float f[4] = {0, 0, 0, 1};
  // Three numbers leave f[3] at its preset 1, so [1, 0, 0] becomes an opaque (1, 0, 0, 1).
  // Components are not clamped: [2, 0, 0] is accepted.
  if (!ReadFloats(value, 3, 4, f)) return Fail(path, name, type, value);
  out = Color(f[0], f[1], f[2], f[3]);
  return true;
}

bool JsonFieldReader::ReadEnum(const FieldType& type, void* field, const Json& value, const std::string& path,
                               const std::string& name) {
  // Only an exact, case-sensitive name is accepted. A number, or a string that matches nothing,
  // falls through to the message listing the valid names.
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

bool JsonFieldReader::ReadLinked(const Link& link, const FieldType& type, void* field, const Json& value,
                                 const std::string& path, const std::string& name) {
  // Tested before null, so without a callback for this kind of link even null is a problem.
  if (!link) {
    Problem(path, name, fmt::format("a {} cannot be given in this file", type.name));
    return false;
  }
  if (value.is_null()) {
    if (type.kind == FieldKind::AssetRef) {
      type.setAsset(field, nullptr);
    } else {
      type.setRef(field, {});
    }
    return true;
  }
  if (!value.is_string()) return Fail(path, name, type, value);
  std::string problem;
  // The callback gets the field itself and has to store the resolved value, as nothing is written
  // here afterwards. When it returns false, its problem text becomes the message.
  if (link(type, field, value.get<std::string>(), problem)) return true;
  Problem(path, name, problem);
  return false;
}

bool JsonFieldReader::ReadList(const FieldType& type, void* field, const Json& value, const std::string& path,
                               const std::string& name) {
  if (!value.is_array()) return Fail(path, name, type, value);
  // The list takes the length of the JSON array before its elements are read, because at() needs
  // them to exist. An empty array therefore empties the list, and the new length stays even if an
  // element fails.
  type.resize(field, value.size());
  bool ok = true;
  for (std::size_t i = 0; i < value.size(); ++i) {
    // Elements are named by index, so a member x of the third entry is reported as "points[2].x".
    // As in ReadMembers, reading goes on after a failed element.
    ok = Read(*type.element, type.at(field, i), value[i], path, fmt::format("{}[{}]", name, i)) && ok;
  }
  return ok;
}

}  // namespace engine
