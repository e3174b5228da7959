#pragma once

#include "engine/core/Object.h"
#include "engine/core/ObjectId.h"

#include <string>
#include <utility>

namespace engine {

/// The identity a tween is tagged with for cancelling: an engine object or a text
/// ("OnlineEarning"). Equal texts are the same identity; objects compare by their id.
class TweenId {
 public:
  /// No identity.
  TweenId() = default;
  /// The identity of an engine object (a game object or a component).
  TweenId(const Object* object) : object_(object ? object->id() : ObjectId{}) {}
  /// A text identity.
  TweenId(std::string text) : text_(std::move(text)) {}
  /// A text identity.
  TweenId(const char* text) : text_(text ? text : "") {}

  /// True when this names an object or a non-empty text.
  bool valid() const { return object_.valid() || !text_.empty(); }
  /// The object named, if any.
  ObjectId object() const { return object_; }
  /// The text named, if any.
  const std::string& text() const { return text_; }

  friend bool operator==(const TweenId& a, const TweenId& b) = default;

 private:
  ObjectId object_;
  std::string text_;
};

}  // namespace engine
