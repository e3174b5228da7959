#pragma once

#include "engine/core/Component.h"

#include <string>

namespace game {

/// The hall as its camera and effects see it: which areas hold unlocked exhibits and the
/// animations played when the camera arrives. The hall's controller implements it; the camera
/// stands below the hall, so it reaches the controller only through this.
class ExhibitionHall : public engine::Component {
 public:
  /// Number of areas, index 0 first.
  virtual int AreaCount() const = 0;
  /// Whether the area holds at least one unlocked exhibit.
  virtual bool GetAreaUnlockAward(int area) const = 0;
  /// Whether every exhibit of the area is unlocked.
  virtual bool GetAreaCollectAll(int area) const = 0;
  /// Plays the arrival animations of the area's exhibits.
  virtual void PlayAwardAnimationForArea(int area) = 0;
  /// Plays the close-up animations of the unlocked exhibits of the named group.
  virtual void PlayAwardAnimationForGroup(const std::string& name) = 0;
};

}  // namespace game
