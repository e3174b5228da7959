#pragma once

#include "game/awards/AwardArea.h"
#include "game/exhibition/ExhibitionHall.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"

#include <string>
#include <vector>

namespace engine {
class Fields;
}

namespace game {

class ExhibitionCameraControl;
class GroupHUDPanel;
class GroupPanel;
class UIHUD;

/// The exhibition hall's controller, on the hall's root object: reads the hall's areas, groups and exhibits from the scene by
/// their names, shows the owned exhibits with their labels and the areas' earnings bubbles, opens
/// a group's panel and close-up on a tap, plays the exhibits' arrival animations and starts the
/// tour of areas with exhibits never seen before.
class AwardControl : public ExhibitionHall {
 public:
  /// Prefix of the saved flag of an exhibit whose creation animation has played.
  static constexpr const char* kSeenPrefix = "An-";
  /// The layer of what the close-up hides.
  static constexpr int kCloseUpHiddenLayer = 15;
  /// Longest ray of a tap, in world units.
  static constexpr float kTapDistance = 4096;
  /// Seconds after an arrival before new exhibits play their creation.
  static constexpr float kCreationDelay = 0.2f;

  /// The controller of the current hall, or nullptr.
  static AwardControl* Instance();

  static void DeclareFields(engine::Fields& f);

  /// Reads the layout.
  void Awake() override;
  /// Makes the bubble panel and prepares the hall.
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  /// Shows the owned exhibits with labels, makes the areas' bubbles and starts the tour of new
  /// areas.
  void UpdateAward();
  /// Whether the area holds at least one unlocked exhibit.
  bool GetAreaUnlockAward(int area) const override;
  bool GetAreaCollectAll(int area) const override;
  int AreaCount() const override { return static_cast<int>(lis_AwardArea.size()); }
  /// Plays the arrival animations of the area's unlocked exhibits.
  void PlayAwardAnimationForArea(int area) override;
  /// Triggers "t_playpopup" on the unlocked exhibits of the named group.
  void PlayAwardAnimationForGroup(const std::string& name) override;
  /// The back action of the group panel.
  void OnClickCloseGroupPanel();
  /// The camera's first area change ends the ban of taps.
  void CancelBanTouch(int area);
  /// A "new" marker named name over target (the creation state of an exhibit asks for it).
  void CreateNewHUD(const std::string& name, engine::Transform* target);

  /// The hall's camera.
  engine::Ref<ExhibitionCameraControl> sExhibitionControl;
  /// The layout, area 0 first.
  std::vector<AwardArea> lis_AwardArea;
  /// A press that hit something in the hall is in progress.
  bool b_IsTouch = false;
  /// Taps on groups are ignored (during the tour of new areas).
  bool b_BanTouch = false;
  /// A group panel is open.
  bool b_OpenGroupPanel = false;
  engine::Ref<GroupPanel> sGroupPanel;
  /// Pointer position at the last press.
  engine::Vector3 v3_lastaddpos;
  engine::Ref<GroupHUDPanel> sGroupHUDPanel;

 private:
  void InitAwardGroup();
  void ReadGroups(AwardArea& area, engine::Transform* areaObject);
  /// Shows the group's exhibits by ownership; adds the unlocked ones to unlocked and the areas
  /// with new ones to newAreas.
  void PrepareGroup(AwardGroup& group, int areaIndex, std::vector<std::shared_ptr<AwardEarnings>>& unlocked,
                    std::vector<int>& newAreas, bool& all);
  void StartTour(std::vector<int> newAreas);
  void TapGroup();
  AwardGroup* HitGroup();
  void OpenGroupPanel(AwardGroup& group);
  void ShowHallBubbles(bool shown);
  void SetCloseUpLayer(bool drawn) const;
};

}  // namespace game
