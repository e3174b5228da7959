#pragma once

#include <string>
#include <vector>

namespace game {

/// Checks the shipped data tables and settings record: every table parses, every row has its
/// columns and convertible cells, every key the game relies on exists and every cross-reference
/// holds. Reads the content through the resource folders as configured.
class TablesCheck {
 public:
  /// What a check found.
  struct Report {
    /// Rows read over all table texts.
    int rows = 0;
    /// One line per problem, naming the file and the key.
    std::vector<std::string> problems;
  };

  /// Runs every check.
  static Report Run();
};

}  // namespace game
