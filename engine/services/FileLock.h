#pragma once

#include <filesystem>

namespace engine {

/// An exclusive advisory lock (flock) on a file, held until destruction or process exit.
class FileLock {
 public:
  /// The outcome of TryAcquire.
  enum class Result { Acquired, HeldElsewhere, Failed };

  /// A lock not yet held.
  FileLock() = default;
  /// Releases the lock if held.
  ~FileLock();
  FileLock(const FileLock&) = delete;
  FileLock& operator=(const FileLock&) = delete;

  /// Creates the lock file if needed and takes the lock without waiting; errno tells why on Failed.
  Result TryAcquire(const std::filesystem::path& path);
  /// Releases the lock (the lock file stays).
  void Release();
  /// Whether the lock is held by this object.
  bool Held() const { return fd_ >= 0; }

 private:
  int fd_ = -1;
};

}  // namespace engine
