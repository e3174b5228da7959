#pragma once

#include "game/dev/CubePathSolver.h"
#include "game/dev/LayoutTrialLock.h"
#include "game/locks/LayoutGroup.h"
#include "game/locks/TouchCube.h"
#include "game/startup/LayoutGroupData.h"

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace game {

/// The designers' screen for the cube-path boards: steps through the saved layouts, changes a
/// board's size, start cell and hidden cells with taps, shows the board as the lock builds it,
/// plays it as a lock, and saves or removes layouts in the settings file. A board without a
/// stroke through every cube from the start is never saved.
class LayoutEditor : public engine::Component {
 public:
  /// The scene the editor runs in.
  static constexpr std::string_view kSceneName = "LayoutEditor";
  /// Smallest and largest number of cells a side.
  static constexpr int kMinCells = 2;
  static constexpr int kMaxCells = 6;
  /// Width of the board a cell spacing is chosen for when a board changes size.
  static constexpr float kBoardWidth = 0.96f;
  /// A cube's share of its cell.
  static constexpr float kCubeShare = 0.8f;

  /// What a tap on a cell does.
  enum class CellMode { Start, Hide };

  /// Loads the editor's scene and opens the editor in it, saving to settingsFile.
  static void Launch(const std::filesystem::path& settingsFile);

  /// Finds the screen's parts and shows the first saved layout.
  void Start() override;
  /// Turns taps on the board into cell edits while not playing.
  void Update() override;

  /// Shows the layout before or after the current one.
  void ShowPrevious();
  void ShowNext();
  /// Starts a new 3 x 3 layout under a key not used yet.
  void NewLayout();
  /// Adds to or takes from the board's columns or rows.
  void ChangeColumns(int delta);
  void ChangeRows(int delta);
  /// Switches what a tap on a cell does.
  void ToggleMode();
  /// A tap on a cell: makes it the start, or hides or shows it.
  void EditCell(int index);
  /// Starts or ends the test run of the board.
  void TogglePlay();
  /// Saves the board under its key when it can be solved.
  void Save();
  /// Removes the saved layout of the board's key.
  void Remove();

  /// The cell under a screen point, or none.
  std::optional<int> CellAt(engine::Vector2 screen) const;

  /// The layout being edited.
  const LayoutGroupData& draft() const { return draft_; }
  /// The check of the board as it is built now.
  const CubePathCheck& check() const { return check_; }
  /// The board is being played.
  bool playing() const { return static_cast<bool>(trial_); }
  /// The file the layouts are written to.
  const std::filesystem::path& settingsFile() const { return settingsFile_; }

  /// The screen's buttons and texts, found by name in the scene.
  engine::Ref<engine::Button> btn_Previous;
  engine::Ref<engine::Button> btn_Next;
  engine::Ref<engine::Button> btn_New;
  engine::Ref<engine::Button> btn_ColumnsMinus;
  engine::Ref<engine::Button> btn_ColumnsPlus;
  engine::Ref<engine::Button> btn_RowsMinus;
  engine::Ref<engine::Button> btn_RowsPlus;
  engine::Ref<engine::Button> btn_Mode;
  engine::Ref<engine::Button> btn_Play;
  engine::Ref<engine::Button> btn_Save;
  engine::Ref<engine::Button> btn_Remove;
  engine::Ref<engine::Text> tx_Key;
  engine::Ref<engine::Text> tx_Columns;
  engine::Ref<engine::Text> tx_Rows;
  engine::Ref<engine::Text> tx_Mode;
  engine::Ref<engine::Text> tx_Play;
  engine::Ref<engine::Text> tx_Status;
  /// The board, built by the lock's own grid builder.
  engine::Ref<LayoutGroup> sLayoutGroup;
  /// The board's touch logic, played in test runs.
  engine::Ref<TouchCube> sTouchCube;
  /// Markers of the hidden cells, and their template.
  engine::Ref<engine::Transform> t_Ghosts;
  engine::Ref<engine::GameObject> go_GhostModel;

 private:
  void Bind();
  void Listen();
  void ShowSaved(int index);
  void Rebuild();
  void PlaceGhosts();
  void Resize(int columns, int rows);
  void StopPlaying();
  void WriteFile(const std::string& done);
  void Refresh();
  void SetStatus(std::string text);

  std::filesystem::path settingsFile_;
  LayoutGroupData draft_;
  /// Position of the draft's key in the saved layouts, or -1 while it is not saved.
  int index_ = -1;
  CellMode mode_ = CellMode::Start;
  CubePathCheck check_;
  engine::Ref<LayoutTrialLock> trial_;
  std::string status_;
};

}  // namespace game
