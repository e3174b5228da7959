#pragma once

#include "engine/core/Component.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace engine {
class Md5Job;
}

namespace game {

/// The MD5 of a file computed on a worker thread and handed back on the main thread: the object
/// "__MD5Thread__" polls the worker every frame, gives the receiver the digest as 32 upper-case
/// hexadecimal digits once the worker has ended (empty when the file could not be read), and
/// destroys itself.
class MD5Thread : public engine::Component {
 public:
  /// The poller's object name.
  static constexpr const char* kObjectName = "__MD5Thread__";
  /// Receives the digest.
  using Receiver = std::function<void(const std::string& digest)>;

  /// Starts digesting the file at path on a new poller object that survives scene loads.
  static MD5Thread* Start(const std::filesystem::path& path, Receiver receiver);

  MD5Thread();
  ~MD5Thread() override;

  void Update() override;

 private:
  std::unique_ptr<engine::Md5Job> job_;
  Receiver receiver_;
  bool delivered_ = false;
};

}  // namespace game
