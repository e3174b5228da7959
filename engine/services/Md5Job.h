#pragma once

#include <atomic>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>

namespace engine {

/// The MD5 digest of a file, read and computed on a worker thread of its own. The owner asks
/// whether it has finished (every frame, say) and then takes the digest; destroying a job that
/// is still running waits for its thread.
class Md5Job {
 public:
  /// Starts reading and digesting the file at path.
  explicit Md5Job(std::filesystem::path path);
  ~Md5Job();
  Md5Job(const Md5Job&) = delete;
  Md5Job& operator=(const Md5Job&) = delete;

  /// True once the worker has ended.
  bool Finished() const { return finished_.load(std::memory_order_acquire); }
  /// After Finished: the digest as 32 lowercase hexadecimal digits, or nullopt when the file
  /// could not be read (error() says why).
  const std::optional<std::string>& digest() const { return digest_; }
  /// After Finished: why there is no digest.
  const std::string& error() const { return error_; }

 private:
  void Run(const std::filesystem::path& path);

  std::optional<std::string> digest_;
  std::string error_;
  std::atomic<bool> finished_{false};
  std::thread worker_;
};

}  // namespace engine
