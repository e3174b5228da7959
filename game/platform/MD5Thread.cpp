/*
 * Polls a hashing job from the main thread and hands its digest to the receiver once.
 */
#include "game/platform/MD5Thread.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/services/Md5Job.h"

#include <algorithm>
#include <cctype>

namespace game {

MD5Thread::MD5Thread() = default;
// Defined here because the unique_ptr needs the complete Md5Job, which the header only declares.
MD5Thread::~MD5Thread() = default;

MD5Thread* MD5Thread::Start(const std::filesystem::path& path, Receiver receiver) {
  engine::GameObject* holder = engine::GameObject::Create(kObjectName);
  engine::Object::DontDestroyOnLoad(holder);
  MD5Thread* poller = holder->AddComponent<MD5Thread>();
  poller->receiver_ = std::move(receiver);
  poller->job_ = std::make_unique<engine::Md5Job>(path);
  return poller;
}

void MD5Thread::Update() {
  if (delivered_ || !job_ || !job_->Finished()) return;
  delivered_ = true;
  // An unreadable file gives an empty digest, so the receiver is called in either case and its
  // chain goes on.
  std::string digest = job_->digest().value_or("");
  if (!job_->digest()) engine::Log::Warning("MD5: {}", job_->error());
  std::transform(digest.begin(), digest.end(), digest.begin(), [](unsigned char c) { return std::toupper(c); });
  // The object lasts until the end of the frame, so receiver_ can still be called below.
  engine::Object::Destroy(gameObject());
  if (receiver_) receiver_(digest);
}

}  // namespace game
