#pragma once

#include "engine/core/Component.h"
#include "engine/services/GifAnimation.h"

#include <filesystem>
#include <memory>

namespace engine {

class RawImage;
class Texture2D;

/// Plays an animated GIF on the RawImage of its object: each frame for its delay, on unscaled
/// time (an interface animation plays on while the game is paused), as many times as the file
/// asks, then it rests on the last frame.
class GifPlayer : public Component {
 public:
  /// Decodes the GIF file and shows its first frame; false (logged, nothing shown) when the file
  /// is missing or not a GIF the decoder accepts.
  bool Load(const std::filesystem::path& file);
  /// Shows an animation already decoded, from its first frame.
  void SetAnimation(GifAnimation animation);
  /// Plays from the first frame.
  void Play();
  /// Stops on the frame shown.
  void Stop() { playing_ = false; }

  /// True while the animation advances.
  bool isPlaying() const { return playing_; }
  /// The index of the frame shown.
  int frame() const { return frame_; }
  /// The animation loaded (no frames before a Load).
  const GifAnimation& animation() const { return animation_; }
  /// The texture the frames are drawn into (nullptr before a Load).
  const std::shared_ptr<Texture2D>& texture() const { return texture_; }

  void Update() override;

 private:
  void Show(int frame);

  GifAnimation animation_;
  std::shared_ptr<Texture2D> texture_;
  int frame_ = 0;
  int playsDone_ = 0;
  float shownFor_ = 0;
  bool playing_ = false;
};

}  // namespace engine
