#pragma once

#include <functional>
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
  /// Rows set aside when the store opened (out of range for their kind) come first.
  static std::vector<std::string> Run();
  /// Sets aside every value that Run would report, so each reads as its default and the store
  /// keeps a copy of the file before anything is written over it; the archive does this first.
  static void SetAsideUnreadable();

 private:
  static void ForEachProblem(const std::function<void(const std::string& key, const std::string& problem)>& visit);
};

}  // namespace game
