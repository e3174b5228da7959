/*
 * Steps a decoded GIF through one texture that a RawImage displays. Load decodes and passes the
 * result to SetAnimation, which makes the texture, shows frame 0 and leaves playback stopped until
 * Play. Update then spends elapsed time on frame delays, and Show writes the chosen frame's pixels
 * into the texture.
 */
#include "engine/ui/GifPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Texture2D.h"
#include "engine/services/GifDecoder.h"
#include "engine/ui/RawImage.h"

namespace engine {

bool GifPlayer::Load(const std::filesystem::path& file) {
  std::string error;
  std::optional<GifAnimation> animation = GifDecoder::Load(file, error);
  if (!animation) {
    Log::Error("GifPlayer on \"{}\": {}: {}", gameObject()->name(), file.string(), error);
    // Returning here leaves an animation set earlier untouched.
    return false;
  }
  SetAnimation(std::move(*animation));
  return true;
}

void GifPlayer::SetAnimation(GifAnimation animation) {
  animation_ = std::move(animation);
  // Made before Show, which needs a texture to write into.
  texture_ = std::make_shared<Texture2D>(animation_.width, animation_.height);
  playing_ = false;
  Show(0);
  if (RawImage* image = GetComponent<RawImage>()) {
    image->SetTexture(texture_);
  } else {
    Log::Error("GifPlayer on \"{}\": the object has no RawImage to show the GIF on", gameObject()->name());
  }
}

void GifPlayer::Play() {
  if (animation_.frames.empty()) return;
  playsDone_ = 0;
  shownFor_ = 0;
  Show(0);
  // A single frame has nothing to advance to, so it never counts as playing.
  playing_ = animation_.frames.size() > 1;
}

void GifPlayer::Update() {
  if (!playing_) return;
  shownFor_ += Time::unscaledDeltaTime();
  // A long frame step may pass several short frames at once.
  while (playing_ && shownFor_ >= animation_.frames[frame_].delay) {
    // The remainder carries over: with delays of 0.1, a step of 0.25 advances two frames and keeps
    // 0.05.
    shownFor_ -= animation_.frames[frame_].delay;
    int next = frame_ + 1;
    if (next == static_cast<int>(animation_.frames.size())) {
      ++playsDone_;
      // A plays value of 0 repeats without end. Leaving before Show keeps the last frame visible.
      if (animation_.plays != 0 && playsDone_ >= animation_.plays) {
        playing_ = false;
        break;
      }
      next = 0;
    }
    Show(next);
  }
}

void GifPlayer::Show(int frame) {
  frame_ = frame;
  if (!texture_ || animation_.frames.empty()) return;
  const std::vector<std::uint8_t>& rgba = animation_.frames[frame].rgba;
  texture_->SetRawPixels(rgba.data(), rgba.size());
  texture_->Apply();
}

}  // namespace engine
