#pragma once

#include "engine/core/Fields.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace engine {

/// The JSON form of records whose fields are declared through engine::Fields: the one reader
/// and writer of settings records and other plain records (the content builder reads component
/// fields with the same rules).
///
/// Reading never throws and never aborts: bad JSON, a member of the wrong type, a number the
/// field cannot hold (an int beyond int, a float beyond float, a number beyond double) or an
/// unknown member is a problem "file: field 'path': what was wrong".
class FieldJson {
 public:
  /// Reads a JSON object text into record; members left out keep their values. On any problem
  /// the record is left exactly as it was and false is returned.
  template <class T>
  static bool Read(std::string_view text, const std::string& file, T& record, std::vector<std::string>& problems) {
    T read = record;
    if (!ReadInto(FieldTypeOf<T>(), &read, text, file, problems)) return false;
    record = std::move(read);
    return true;
  }

  /// The record as indented JSON text, members in declaration order, floats in their shortest
  /// form. References to objects and assets are written as null.
  template <class T>
  static std::string Write(const T& record) {
    return WriteFrom(FieldTypeOf<T>(), &record);
  }

  /// A member of an object of plain values (settings by key): an integer beyond 64 bits reads as
  /// a double.
  using PlainValue = std::variant<bool, std::int64_t, double, std::string>;
  using PlainMembers = std::vector<std::pair<std::string, PlainValue>>;
  /// Reads a JSON object text whose members are bools, numbers or texts. A member of another
  /// kind is a problem and left out; a text that is not a JSON object is a problem and nullopt.
  static std::optional<PlainMembers> ReadPlain(std::string_view text, const std::string& file,
                                               std::vector<std::string>& problems);

  /// Reads text into a record of a struct type described by type (Read does this on a copy).
  static bool ReadInto(const FieldType& type, void* record, std::string_view text, const std::string& file,
                       std::vector<std::string>& problems);
  /// Writes a record of a struct type described by type.
  static std::string WriteFrom(const FieldType& type, const void* record);
};

}  // namespace engine
