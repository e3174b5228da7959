#pragma once

#include "engine/core/FieldType.h"

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

/// Reads JSON values into declared fields without ever throwing: a value of the wrong JSON type,
/// a number out of the field's range or an unknown member is a problem naming the file, the
/// object path and the field, and the field keeps its value. Module-internal: the JSON library
/// stays inside the resources module (FieldJson is the public face).
class JsonFieldReader {
 public:
  /// Reads a reference or an asset path given as text into a field; returns false with the
  /// problem set when it cannot. Only the content builder has links; elsewhere such fields are
  /// problems.
  using Link = std::function<bool(const FieldType& type, void* field, const std::string& text, std::string& problem)>;
  struct Links {
    Link reference;  ///< ObjectRef and ComponentRef fields.
    Link asset;      ///< AssetRef fields.
  };

  JsonFieldReader(std::string file, std::vector<std::string>& problems, Links links = {});

  /// Parses text; a syntax error or a number no double can hold is a problem naming file.
  static std::optional<nlohmann::json> Parse(std::string_view text, const std::string& file,
                                             std::vector<std::string>& problems);
  /// The one format of a problem: file, then the object path and the field when known.
  static std::string Format(std::string_view file, std::string_view objectPath, std::string_view field,
                            std::string_view message);

  /// Reads value into a field of type; false (with problems) when any part of it is bad.
  bool Read(const FieldType& type, void* field, const nlohmann::json& value, const std::string& objectPath,
            const std::string& name);
  /// Reads a JSON object's members into the fields of a record; members left out keep their values.
  bool ReadMembers(const std::vector<FieldInfo>& fields, void* record, const nlohmann::json& object,
                   const std::string& objectPath, const std::string& prefix);
  /// Adds a problem in the one format.
  void Problem(const std::string& objectPath, const std::string& field, const std::string& message);
  /// The file named by problems.
  const std::string& file() const { return file_; }

 private:
  bool Fail(const std::string& path, const std::string& name, const FieldType& type, const nlohmann::json& value);
  bool ReadInt(void* field, const nlohmann::json& value, const std::string& path, const std::string& name);
  bool ReadColor(const FieldType& type, void* field, const nlohmann::json& value, const std::string& path,
                 const std::string& name);
  bool ReadEnum(const FieldType& type, void* field, const nlohmann::json& value, const std::string& path,
                const std::string& name);
  bool ReadLinked(const Link& link, const FieldType& type, void* field, const nlohmann::json& value,
                  const std::string& path, const std::string& name);
  bool ReadList(const FieldType& type, void* field, const nlohmann::json& value, const std::string& path,
                const std::string& name);

  std::string file_;
  std::vector<std::string>& problems_;
  Links links_;
};

}  // namespace engine
