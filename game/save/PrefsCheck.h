#pragma once

#include <string>
#include <vector>

namespace game {

/// Inspects the open preference store against the game's keys: what each holds and which values
/// the game could not read.
class PrefsCheck {
 public:
  /// What a key holds.
  enum class Kind { Absent, Int, Float, String };

  /// The kind of value under key.
  static Kind KindOf(const std::string& key);
  /// The value under key as "int 5", "float 0.5" or "string \"text\""; "absent" when there is none.
  static std::string Describe(const std::string& key);
  /// Every key the game writes that is present in the store: fixed keys, then per treasure, per
  /// map and per timed action.
  static std::vector<std::string> PresentKeys();
  /// One line per problem: a key of the wrong kind, an unreadable gold balance, time stamp or
  /// date, a level row that does not exist, a count or level out of range.
  static std::vector<std::string> Run();
};

}  // namespace game
