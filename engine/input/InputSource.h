#pragma once

namespace engine {

/// A source that hands its events over at the start of each frame's input phase (sources that
/// receive events between frames simply call Input::Queue instead).
class InputSource {
 public:
  virtual ~InputSource() = default;
  /// Queues the events due in the frame being started.
  virtual void Poll() = 0;
};

}  // namespace engine
