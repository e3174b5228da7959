/*
 * Edits cube lock layouts inside a running scene: presses on the board and the canvas buttons
 * change a working copy, draft_, and not the settings record. Each change of the draft ends in
 * Rebuild, which builds the board from it, marks the hidden cells with ghosts and has the solver
 * judge the result into check_. Save is refused while check_ names a problem; otherwise the board
 * goes into the record and the record's layouts into the file. A trial lets the layout be played
 * on the same board, so the methods that change the draft end it first.
 */
#include "game/dev/LayoutEditor.h"

#include "game/dev/GameSettingFile.h"
#include "game/dev/LayoutTrialLock.h"
#include "game/locks/ItemCube.h"
#include "game/locks/LayoutGroup.h"
#include "game/locks/TouchCube.h"
#include "game/startup/GameSetting.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/scene/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <functional>

namespace game {
namespace {

constexpr std::string_view kCanvas = "EditorCanvas";
constexpr std::string_view kLock = "CubeLock";

/// A part of the editor's scene by its path below root, or nullptr (logged).
template <class T>
T* Part(engine::Transform* root, std::string_view path) {
  engine::Transform* found = root ? root->Find(path) : nullptr;
  T* part = found ? found->gameObject()->GetComponent<T>() : nullptr;
  if (part == nullptr) engine::Log::Error("LayoutEditor: the scene has no \"{}\"", path);
  return part;
}

int SavedCount() {
  return static_cast<int>(GameSetting::Get().lis_LayoutGroupData.size());
}

engine::Transform* Root(std::string_view name) {
  engine::GameObject* root = engine::GameObject::Find(name);
  if (root == nullptr) engine::Log::Error("LayoutEditor: the scene has no \"{}\"", name);
  return root ? root->transform() : nullptr;
}

void Show(const engine::Ref<engine::Text>& text, std::string value) {
  if (engine::Text* label = text.get()) label->SetText(std::move(value));
}

// Runs action on the editor at each click. The listener keeps a Ref and resolves it when clicked,
// so it does nothing once the Ref yields null; a button that Bind did not find is skipped.
void OnClick(const engine::Ref<engine::Button>& button, engine::Ref<LayoutEditor> editor,
             std::function<void(LayoutEditor&)> action) {
  engine::Button* b = button.get();
  if (b == nullptr) return;
  b->onClick.AddListener([editor, action = std::move(action)] {
    if (LayoutEditor* e = editor.get()) action(*e);
  });
}

}  // namespace

// Subscribes before it asks for the scene, so the handler is in place however soon the load
// completes. Loads of other scenes pass through the name check without creating an editor.
void LayoutEditor::Launch(const std::filesystem::path& settingsFile) {
  engine::SceneManager::Instance().sceneLoaded.Subscribe([settingsFile](engine::Scene& scene, engine::LoadSceneMode) {
    if (scene.name() != kSceneName) return;
    engine::GameObject* holder = engine::GameObject::Create("LayoutEditor");
    holder->AddComponent<LayoutEditor>()->settingsFile_ = settingsFile;
  });
  engine::SceneManager::LoadScene(std::string(kSceneName));
}

// The order matters: Listen attaches to the widgets Bind has found, and showing a layout needs the
// board and labels from Bind.
void LayoutEditor::Start() {
  Bind();
  Listen();
  if (!GameSetting::Get().lis_LayoutGroupData.empty()) {
    ShowSaved(0);
  } else {
    NewLayout();
  }
}

// A missing widget is logged by Part and leaves its reference null, which the methods using it
// check for. Ghosts and GhostModel are looked up directly, so their absence is not logged and only
// leaves hidden cells unmarked.
void LayoutEditor::Bind() {
  engine::Transform* canvas = Root(kCanvas);
  btn_Previous = Part<engine::Button>(canvas, "Previous");
  btn_Next = Part<engine::Button>(canvas, "Next");
  btn_New = Part<engine::Button>(canvas, "New");
  btn_ColumnsMinus = Part<engine::Button>(canvas, "Columns/Minus");
  btn_ColumnsPlus = Part<engine::Button>(canvas, "Columns/Plus");
  btn_RowsMinus = Part<engine::Button>(canvas, "Rows/Minus");
  btn_RowsPlus = Part<engine::Button>(canvas, "Rows/Plus");
  btn_Mode = Part<engine::Button>(canvas, "Mode");
  btn_Play = Part<engine::Button>(canvas, "Play");
  btn_Save = Part<engine::Button>(canvas, "Save");
  btn_Remove = Part<engine::Button>(canvas, "Remove");
  tx_Key = Part<engine::Text>(canvas, "Key");
  tx_Columns = Part<engine::Text>(canvas, "Columns/Value");
  tx_Rows = Part<engine::Text>(canvas, "Rows/Value");
  tx_Mode = Part<engine::Text>(canvas, "Mode/Label");
  tx_Play = Part<engine::Text>(canvas, "Play/Label");
  tx_Status = Part<engine::Text>(canvas, "Status/Text");
  engine::Transform* lock = Root(kLock);
  sTouchCube = Part<TouchCube>(lock, "");
  sLayoutGroup = Part<LayoutGroup>(lock, "Board");
  t_Ghosts = lock ? lock->Find("Ghosts") : nullptr;
  if (engine::Transform* ghost = lock ? lock->Find("GhostModel") : nullptr) go_GhostModel = ghost->gameObject();
}

void LayoutEditor::Listen() {
  const engine::Ref<LayoutEditor> self(this);
  OnClick(btn_Previous, self, &LayoutEditor::ShowPrevious);
  OnClick(btn_Next, self, &LayoutEditor::ShowNext);
  OnClick(btn_New, self, &LayoutEditor::NewLayout);
  OnClick(btn_ColumnsMinus, self, [](LayoutEditor& e) { e.ChangeColumns(-1); });
  OnClick(btn_ColumnsPlus, self, [](LayoutEditor& e) { e.ChangeColumns(1); });
  OnClick(btn_RowsMinus, self, [](LayoutEditor& e) { e.ChangeRows(-1); });
  OnClick(btn_RowsPlus, self, [](LayoutEditor& e) { e.ChangeRows(1); });
  OnClick(btn_Mode, self, &LayoutEditor::ToggleMode);
  OnClick(btn_Play, self, &LayoutEditor::TogglePlay);
  OnClick(btn_Save, self, &LayoutEditor::Save);
  OnClick(btn_Remove, self, &LayoutEditor::Remove);
  if (TouchCube* puzzle = sTouchCube.get()) {
    puzzle->ED_OnActivateAll.Subscribe([self] {
      if (LayoutEditor* editor = self.get()) editor->SetStatus("Solved: the lock opens");
    });
  }
}

void LayoutEditor::Update() {
  if (playing() || !engine::Input::GetMouseButtonDown(0)) return;
  // A press on a button must not also edit the cell lying behind it.
  if (engine::EventSystem::Current().IsPointerOverGameObject()) return;
  const engine::Vector3 pointer = engine::Input::mousePosition();
  if (const std::optional<int> cell = CellAt({pointer.x, pointer.y})) EditCell(*cell);
}

// The cell under a screen point as row * Columns + col, counted from the top left, or nothing when
// the point misses the board.
std::optional<int> LayoutEditor::CellAt(engine::Vector2 screen) const {
  const LayoutGroup* group = sLayoutGroup.get();
  const engine::Camera* camera = engine::Camera::main();
  if (group == nullptr || camera == nullptr || group->CellSize.x <= 0 || group->CellSize.y <= 0) return std::nullopt;
  // The ray meets the board's own plane (local z = 0), where the cells are laid out.
  const engine::Ray ray = camera->ScreenPointToRay({screen.x, screen.y, 0.0f});
  const engine::Transform* board = group->transform();
  // Two points of the ray are taken into board space, so the board's position, rotation and scale
  // are all accounted for and the cell sizes apply unchanged.
  const engine::Vector3 from = board->InverseTransformPoint(ray.origin);
  const engine::Vector3 along = board->InverseTransformPoint(ray.GetPoint(1.0f)) - from;
  // A ray parallel to the plane never meets it, and a negative factor puts the plane behind the
  // ray's origin. With from.z = -10 and along.z = 0.5 the factor is 20.
  if (std::abs(along.z) < 1e-6f || -from.z / along.z < 0.0f) return std::nullopt;
  const engine::Vector3 hit = from + along * (-from.z / along.z);
  // The board is centred on its origin. With 3 columns of width 2, hit.x = 1.8 gives 0.9 + 1 =
  // 1.9, so column 2. Rows count downward while y grows upward, hence the opposite sign: with 3
  // rows of height 2, hit.y = 2 gives 1 - 1 = row 0.
  const int col = static_cast<int>(std::lround(hit.x / group->CellSize.x + (group->Columns - 1) / 2.0f));
  const int row = static_cast<int>(std::lround((group->Row - 1) / 2.0f - hit.y / group->CellSize.y));
  if (col < 0 || col >= group->Columns || row < 0 || row >= group->Row) return std::nullopt;
  return row * group->Columns + col;
}

void LayoutEditor::ShowPrevious() {
  const int count = SavedCount();
  // Wraps from the first layout to the last; an unsaved layout has index_ -1 and goes to the last
  // as well.
  if (count > 0) ShowSaved(index_ <= 0 ? count - 1 : index_ - 1);
}

void LayoutEditor::ShowNext() {
  const int count = SavedCount();
  if (count > 0) ShowSaved(index_ < 0 || index_ + 1 >= count ? 0 : index_ + 1);
}

// Copies the saved layout into draft_, dropping unsaved edits; the record itself changes only
// through Save and Remove. The index must lie within the saved list, since at() throws otherwise.
void LayoutEditor::ShowSaved(int index) {
  StopPlaying();
  draft_ = GameSetting::Get().lis_LayoutGroupData.at(index);
  index_ = index;
  status_.clear();
  Rebuild();
}

void LayoutEditor::NewLayout() {
  StopPlaying();
  GameSetting& settings = GameSetting::Get();
  // Takes the lowest free number: with Cube_New_1 and Cube_New_2 saved, the new key is Cube_New_3.
  int number = 1;
  while (settings.GetLayoutGroupData(fmt::format("Cube_New_{}", number)) != nullptr) ++number;
  draft_ = LayoutGroupData{fmt::format("Cube_New_{}", number), 3, 3, 0, {}, {}, {}};
  index_ = -1;
  status_.clear();
  // The sizes left empty in the draft are filled in by Resize, which also rebuilds the board.
  Resize(3, 3);
}

void LayoutEditor::ChangeColumns(int delta) { Resize(draft_.Columns + delta, draft_.Row); }

void LayoutEditor::ChangeRows(int delta) { Resize(draft_.Columns, draft_.Row + delta); }

// A cell's index depends on the column count, so hidden cells and the start are renumbered. Going
// from 4 to 3 columns, a hidden cell 6 (column 2, row 1) becomes 1 * 3 + 2 = 5. The old column
// count is taken as at least 1 to keep the divisions defined.
void LayoutEditor::Resize(int columns, int rows) {
  StopPlaying();
  columns = std::clamp(columns, kMinCells, kMaxCells);
  rows = std::clamp(rows, kMinCells, kMaxCells);
  // Cells keep their column and row; those beyond the new border are dropped.
  const int oldColumns = std::max(draft_.Columns, 1);
  std::vector<int> hidden;
  for (const int cell : draft_.lis_HideIndex) {
    const int col = cell % oldColumns;
    const int row = cell / oldColumns;
    if (col < columns && row < rows) hidden.push_back(row * columns + col);
  }
  // The start is pulled to the new border instead of dropped, as a layout needs one. From 4 to 3
  // columns, start 7 (column 3, row 1) becomes 5; a hidden cell may already have landed there, so
  // it is shown again.
  const int start = std::min(draft_.StartIndex / oldColumns, rows - 1) * columns +
                    std::min(draft_.StartIndex % oldColumns, columns - 1);
  std::erase(hidden, start);
  std::sort(hidden.begin(), hidden.end());
  // Square cells sized by the longer side keep the whole board within kBoardWidth: 4 columns by 6
  // rows use a sixth of it per cell. This replaces the sizes a saved layout came with.
  const float cell = kBoardWidth / static_cast<float>(std::max(columns, rows));
  draft_.Columns = columns;
  draft_.Row = rows;
  draft_.StartIndex = start;
  draft_.lis_HideIndex = std::move(hidden);
  draft_.CellSize = {cell, cell};
  draft_.CubeSize = {cell * kCubeShare, cell * kCubeShare, cell * kCubeShare};
  status_.clear();
  Rebuild();
}

// The mode only decides what the next press does, so the labels are refreshed without a rebuild
// and a running trial goes on.
void LayoutEditor::ToggleMode() {
  mode_ = mode_ == CellMode::Start ? CellMode::Hide : CellMode::Start;
  Refresh();
}

void LayoutEditor::EditCell(int index) {
  StopPlaying();
  if (index < 0 || index >= draft_.Columns * draft_.Row) return;
  std::vector<int>& hidden = draft_.lis_HideIndex;
  // Erasing comes first in both modes: a new start cell must be visible, and in hide mode a second
  // press shows the cell again. With 2 and 5 hidden, pressing 4 gives 2, 4, 5 and pressing it
  // again gives 2, 5.
  const bool wasHidden = std::erase(hidden, index) > 0;
  status_.clear();
  if (mode_ == CellMode::Start) {
    draft_.StartIndex = index;
  } else if (index == draft_.StartIndex) {
    status_ = "the start cell cannot be hidden";
  } else if (!wasHidden) {
    hidden.insert(std::upper_bound(hidden.begin(), hidden.end(), index), index);
  }
  Rebuild();
}

// Rebuilds on both sides of a trial, so play begins on a fresh board and leaves no trace in the
// editor. check_ is not consulted, so a layout that Save would refuse can still be tried.
void LayoutEditor::TogglePlay() {
  if (playing()) {
    StopPlaying();
    status_.clear();
    Rebuild();
    return;
  }
  Rebuild();
  TouchCube* puzzle = sTouchCube.get();
  if (puzzle == nullptr) return;
  LayoutTrialLock* trial = engine::GameObject::Create("TrialLock")->AddComponent<LayoutTrialLock>();
  trial->sTouchCube = puzzle;
  trial_ = trial;
  SetStatus("Draw from the start cube through every cube");
}

// Does nothing without a trial, so callers need not ask first. It leaves the board as played;
// callers rebuild it afterwards.
void LayoutEditor::StopPlaying() {
  LayoutTrialLock* trial = trial_.get();
  if (trial == nullptr) return;
  if (TouchCube* puzzle = sTouchCube.get()) puzzle->b_RelieveTouch = true;
  engine::Object::Destroy(trial->gameObject());
  trial_ = nullptr;
}

void LayoutEditor::Save() {
  // The board is what gets saved, so it is first rebuilt from the draft; that also renews check_.
  if (playing()) {
    StopPlaying();
    Rebuild();
  }
  LayoutGroup* group = sLayoutGroup.get();
  GameSetting& settings = GameSetting::Get();
  if (group == nullptr) return;
  if (!check_.problem.empty()) return SetStatus("Not saved: " + check_.problem);
  group->SaveLayoutGroup();
  const auto& layouts = settings.lis_LayoutGroupData;
  // The position is the found entry's address less that of the first: the third entry gives 2. It
  // is taken after saving, which may have added the entry, and needs the key to be found in this
  // same list.
  index_ = static_cast<int>(settings.GetLayoutGroupData(draft_.Key) - layouts.data());
  WriteFile(fmt::format("Saved \"{}\"", draft_.Key));
}

void LayoutEditor::Remove() {
  StopPlaying();
  LayoutGroup* group = sLayoutGroup.get();
  if (group == nullptr) return;
  if (index_ < 0) return SetStatus(fmt::format("\"{}\" is not saved", draft_.Key));
  // Copied because showing the next layout replaces draft_.
  const std::string key = draft_.Key;
  group->DestroLayoutGroup();
  const int count = SavedCount();
  if (count == 0) {
    NewLayout();
  } else {
    // The following layout moves into the freed place; after removing index 2 of three, two remain
    // and index 1 is shown.
    ShowSaved(std::min(index_, count - 1));
  }
  // Comes last, since showing another layout clears the status.
  WriteFile(fmt::format("Removed \"{}\"", key));
}

// Writes the record's whole layout list. If that fails the record in memory keeps its change, and
// the next successful write includes it.
void LayoutEditor::WriteFile(const std::string& done) {
  const std::optional<std::string> error = GameSettingFile::WriteLayouts(settingsFile_, GameSetting::Get());
  SetStatus(error ? "Not written: " + *error : fmt::format("{} in {}", done, settingsFile_.filename().string()));
}

// The board is built first because the ghosts copy its cubes and the solver checks it; Refresh
// follows to show the new verdict.
void LayoutEditor::Rebuild() {
  LayoutGroup* group = sLayoutGroup.get();
  if (group == nullptr) return;
  group->s_LevelKey = draft_.Key;
  group->BuildLayout(draft_);
  PlaceGhosts();
  check_ = CubePathSolver::Check(*group);
  Refresh();
}

// Board and Ghosts share a parent, so giving Ghosts the board's local pose lets each ghost take
// its cube's local position and scale as they are. Old ghosts are destroyed immediately because
// the loop waits for the child count to fall.
void LayoutEditor::PlaceGhosts() {
  engine::Transform* ghosts = t_Ghosts.get();
  const engine::GameObject* model = go_GhostModel.get();
  const LayoutGroup* group = sLayoutGroup.get();
  if (ghosts == nullptr || model == nullptr || group == nullptr) return;
  while (ghosts->childCount() > 0) engine::Object::DestroyImmediate(ghosts->GetChild(0)->gameObject());
  const engine::Transform* board = group->transform();
  ghosts->SetLocalPosition(board->localPosition());
  ghosts->SetLocalRotation(board->localRotation());
  ghosts->SetLocalScale(board->localScale());
  for (const int cell : draft_.lis_HideIndex) {
    // Indices outside the built board, which a saved layout may carry, get no ghost.
    if (cell < 0 || cell >= static_cast<int>(group->lis_ItemCube.size())) continue;
    const ItemCube* cube = group->lis_ItemCube[cell].get();
    if (cube == nullptr) continue;
    engine::GameObject* ghost = engine::Object::Instantiate(*model, ghosts);
    ghost->SetActive(true);
    ghost->SetName(fmt::format("Hidden_{}", cell));
    ghost->transform()->SetLocalPosition(cube->transform()->localPosition());
    ghost->transform()->SetLocalScale(cube->transform()->localScale());
  }
}

void LayoutEditor::SetStatus(std::string text) {
  status_ = std::move(text);
  Refresh();
}

// Brings the labels in line with the draft, mode and trial. A status message takes precedence over
// the solver's verdict until a later edit clears it.
void LayoutEditor::Refresh() {
  Show(tx_Key, index_ < 0 ? draft_.Key + " (new)" : draft_.Key);
  Show(tx_Columns, std::to_string(draft_.Columns));
  Show(tx_Rows, std::to_string(draft_.Row));
  Show(tx_Mode, mode_ == CellMode::Start ? "Tap: start" : "Tap: hide");
  Show(tx_Play, playing() ? "Edit" : "Test");
  const std::string summary = check_.problem.empty() ? fmt::format("{} cubes, one stroke solves it", check_.path.size())
                                                     : check_.problem;
  Show(tx_Status, status_.empty() ? summary : status_);
}

}  // namespace game
