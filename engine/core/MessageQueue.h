#pragma once

#include "engine/core/ObjectId.h"

#include <mutex>
#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Messages by name sent to a game object, held until the frame's message phase and then
/// delivered to the handlers its components registered under that name. The native side's
/// callbacks arrive this way, posted from its own threads.
class MessageQueue {
 public:
  /// Queues a message for the object.
  void Send(GameObject* target, std::string name, std::string argument);
  /// Queues a message for the active object found by name or path ("__kivapplication__").
  void Send(std::string targetName, std::string name, std::string argument);
  /// Queues a message for the object found by name from any thread; posted messages are
  /// delivered in the order they were posted, after the ones sent on the main thread.
  static void Post(std::string targetName, std::string name, std::string argument);
  /// Delivers every message queued or posted before this call; messages sent meanwhile wait a
  /// frame.
  void Deliver();
  /// Drops every queued and posted message.
  void Clear();
  /// Number of queued messages.
  std::size_t size() const { return queue_.size(); }

  /// The queue of the running engine.
  static MessageQueue& Instance();

 private:
  struct Message {
    ObjectId target;
    std::string targetName;
    std::string name;
    std::string argument;
  };
  /// Messages posted from other threads, shared by the whole process (the native side outlives
  /// any one engine run).
  struct Posted {
    std::mutex lock;
    std::vector<Message> messages;
  };
  static Posted& posted();

  std::vector<Message> queue_;
};

}  // namespace engine
