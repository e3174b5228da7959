/*
 * Converts records described by FieldType to JSON text and back. Writing recurses here:
 * WriteRecord goes through the fields and WriteValue picks a form by kind, returning to
 * WriteRecord for nested structs and to itself for list elements. Reading a typed record only
 * checks that the text holds one JSON object and then leaves the members to JsonFieldReader.
 * ReadPlain needs no field description and maps members to a variant by their JSON type. Problems
 * go to the caller's list in the reader's message format.
 */
#include "engine/resources/FieldJson.h"

#include "engine/resources/JsonFieldReader.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <initializer_list>

namespace engine {
namespace {

using OrderedJson = nlohmann::ordered_json;

// A float written as its shortest text, so 0.24 stays 0.24 rather than its double expansion.
double Shortest(float value) {
  // Widening 0.24f directly gives 0.23999999463558197; going through the text "0.24" gives the
  // double that prints as 0.24. Infinity and NaN pass through unchanged, and nlohmann dumps them
  // as null.
  const std::string text = fmt::format("{}", value);
  double shortest = 0.0;
  std::from_chars(text.data(), text.data() + text.size(), shortest);
  return shortest;
}

OrderedJson Floats(std::initializer_list<float> values) {
  OrderedJson array = OrderedJson::array();
  for (float value : values) array.push_back(Shortest(value));
  return array;
}

OrderedJson WriteValue(const FieldType& type, const void* field);

OrderedJson WriteRecord(const std::vector<FieldInfo>& fields, const void* record) {
  // ordered_json keeps insertion order, which is what puts the members in declaration order; plain
  // nlohmann::json would sort them by name.
  OrderedJson object = OrderedJson::object();
  for (const FieldInfo& info : fields) object[info.name] = WriteValue(*info.type, info.In(record));
  return object;
}

OrderedJson WriteEnum(const FieldType& type, const void* field) {
  const int value = type.getEnum(field);
  for (const auto& [name, number] : type.enumValues) {
    if (number == value) return name;
  }
  // A value without a listed name is written as its number. Where two names share a number, the
  // first in the list is written.
  return value;
}

OrderedJson WriteValue(const FieldType& type, const void* field) {
  switch (type.kind) {
    case FieldKind::Bool: return *static_cast<const bool*>(field);
    case FieldKind::Int: return *static_cast<const int*>(field);
    case FieldKind::Int64: return *static_cast<const std::int64_t*>(field);
    case FieldKind::Float: return Shortest(*static_cast<const float*>(field));
    case FieldKind::String: return *static_cast<const std::string*>(field);
    case FieldKind::Vector2: {
      const auto& v = *static_cast<const Vector2*>(field);
      return Floats({v.x, v.y});
    }
    case FieldKind::Vector3: {
      const auto& v = *static_cast<const Vector3*>(field);
      return Floats({v.x, v.y, v.z});
    }
    case FieldKind::Vector4: {
      const auto& v = *static_cast<const Vector4*>(field);
      return Floats({v.x, v.y, v.z, v.w});
    }
    case FieldKind::Quaternion: {
      const auto& q = *static_cast<const Quaternion*>(field);
      return Floats({q.x, q.y, q.z, q.w});
    }
    case FieldKind::Color: {
      const auto& c = *static_cast<const Color*>(field);
      return Floats({c.r, c.g, c.b, c.a});
    }
    case FieldKind::Rect: {
      const auto& r = *static_cast<const Rect*>(field);
      return Floats({r.x, r.y, r.width, r.height});
    }
    case FieldKind::Enum: return WriteEnum(type, field);
    case FieldKind::List: {
      OrderedJson array = OrderedJson::array();
      // The element accessor wants a non-const pointer, so constness is dropped here; the elements
      // are only read.
      void* list = const_cast<void*>(field);
      for (std::size_t i = 0; i < type.size(field); ++i) array.push_back(WriteValue(*type.element, type.at(list, i)));
      return array;
    }
    case FieldKind::Struct: return WriteRecord(*type.fields, field);
    case FieldKind::ObjectRef:
    case FieldKind::ComponentRef:
    case FieldKind::AssetRef: return nullptr;
  }
  return nullptr;
}

std::optional<FieldJson::PlainValue> Plain(const nlohmann::json& json) {
  switch (json.type()) {
    case nlohmann::json::value_t::boolean:
      return json.get<bool>();
    case nlohmann::json::value_t::number_integer:
      return json.get<std::int64_t>();
    // The parser stores non-negative integers as unsigned, so an ordinary 5 arrives here.
    // 9223372036854775807 still fits int64, while 9223372036854775808 becomes a double.
    case nlohmann::json::value_t::number_unsigned: {
      const auto number = json.get<std::uint64_t>();
      if (number <= static_cast<std::uint64_t>(INT64_MAX)) return static_cast<std::int64_t>(number);
      return static_cast<double>(number);
    }
    case nlohmann::json::value_t::number_float:
      return json.get<double>();
    case nlohmann::json::value_t::string:
      return json.get<std::string>();
    default:
      return std::nullopt;
  }
}

std::optional<nlohmann::json> ParseObject(std::string_view text, const std::string& file,
                                          std::vector<std::string>& problems) {
  std::optional<nlohmann::json> json = JsonFieldReader::Parse(text, file, problems);
  // Valid JSON such as [1] or 5 is turned away here; a syntax error has already been reported by
  // Parse and leaves json empty.
  if (json && !json->is_object()) {
    problems.push_back(JsonFieldReader::Format(file, "", "", "the file must hold one JSON object"));
    return std::nullopt;
  }
  return json;
}

}  // namespace

std::optional<FieldJson::PlainMembers> FieldJson::ReadPlain(std::string_view text, const std::string& file,
                                                            std::vector<std::string>& problems) {
  const std::optional<nlohmann::json> json = ParseObject(text, file, problems);
  if (!json) return std::nullopt;
  PlainMembers members;
  for (const auto& [key, item] : json->items()) {
    // A bad member costs only itself, so the result can hold members although problems has grown.
    // Members come sorted by key, as nlohmann::json stores them, and not in file order.
    if (std::optional<PlainValue> value = Plain(item)) {
      members.emplace_back(key, std::move(*value));
    } else {
      problems.push_back(JsonFieldReader::Format(file, "", key, "expects a bool, number or string"));
    }
  }
  return members;
}

bool FieldJson::ReadInto(const FieldType& type, void* record, std::string_view text, const std::string& file,
                         std::vector<std::string>& problems) {
  const std::optional<nlohmann::json> json = ParseObject(text, file, problems);
  if (!json) return false;
  JsonFieldReader reader(file, problems);
  // A failure can leave record partly written, which is why Read hands in a copy. The type must be
  // a struct type, since its field list is dereferenced unchecked.
  return reader.ReadMembers(*type.fields, record, *json, "", "");
}

std::string FieldJson::WriteFrom(const FieldType& type, const void* record) {
  return WriteRecord(*type.fields, record).dump(2);
}

}  // namespace engine
