#pragma once

#include "engine/core/ObjectId.h"

#include <string>
#include <vector>

namespace engine {

class GameObject;

/// Messages by name sent to a game object, held until the frame's message phase and then
/// delivered to the handlers its components registered under that name. The native side's
/// callbacks arrive this way.
class MessageQueue {
 public:
  /// Queues a message for the object.
  void Send(GameObject* target, std::string name, std::string argument);
  /// Queues a message for the active object found by name or path ("__kivapplication__").
  void Send(std::string targetName, std::string name, std::string argument);
  /// Delivers every message queued before this call; messages sent meanwhile wait a frame.
  void Deliver();
  /// Drops every queued message.
  void Clear() { queue_.clear(); }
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
  std::vector<Message> queue_;
};

}  // namespace engine
