/*
 * Collects messages in two places: a plain vector for senders on the main thread, and a
 * mutex-guarded list shared by the process for other threads. Deliver joins both into one batch,
 * finds each target and calls its handlers, logging a warning when the target or a handler is
 * missing.
 */
#include "engine/core/MessageQueue.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

#include <iterator>

namespace engine {

MessageQueue& MessageQueue::Instance() { return Application::Current().messages(); }

void MessageQueue::Send(GameObject* target, std::string name, std::string argument) {
  if (target == nullptr) return;
  // Stores the id rather than the pointer, so a target freed before delivery is noticed instead of
  // being used.
  queue_.push_back({target->id(), {}, std::move(name), std::move(argument)});
}

void MessageQueue::Send(std::string targetName, std::string name, std::string argument) {
  // The empty id tells Deliver to look the target up by name, which happens at delivery and not
  // here.
  queue_.push_back({{}, std::move(targetName), std::move(name), std::move(argument)});
}

MessageQueue::Posted& MessageQueue::posted() {
  static Posted shared;
  return shared;
}

void MessageQueue::Post(std::string targetName, std::string name, std::string argument) {
  Posted& shared = posted();
  const std::lock_guard<std::mutex> guard(shared.lock);
  shared.messages.push_back({{}, std::move(targetName), std::move(name), std::move(argument)});
}

void MessageQueue::Clear() {
  queue_.clear();
  Posted& shared = posted();
  const std::lock_guard<std::mutex> guard(shared.lock);
  shared.messages.clear();
}

void MessageQueue::Deliver() {
  std::vector<Message> batch;
  // Handlers that send more messages fill the emptied queue_, which keeps this batch unchanged
  // while it is looped over.
  batch.swap(queue_);
  {
    Posted& shared = posted();
    // Held only while the messages are moved; a handler that calls Post would deadlock if the lock
    // were still held during delivery.
    const std::lock_guard<std::mutex> guard(shared.lock);
    std::move(shared.messages.begin(), shared.messages.end(), std::back_inserter(batch));
    shared.messages.clear();
  }
  for (const Message& message : batch) {
    GameObject* target = message.target.valid() ? Ref<GameObject>::FromId(message.target).get()
                                                : GameObject::Find(message.targetName);
    if (target == nullptr) {
      Log::Warning("message '{}' has no receiver: the object {} is gone", message.name,
                   message.targetName.empty() ? std::string("it was sent to") : message.targetName);
      continue;
    }
    if (!target->SendMessageNow(message.name, message.argument)) {
      Log::Warning("message '{}' found no handler on '{}'", message.name, target->name());
    }
  }
}

}  // namespace engine
