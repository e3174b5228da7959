/*
 * Keeps one list of tweens, shared by the whole program, and advances it from a hook in the
 * frame's tween phase. Add installs the hook and puts a tween in the list; cancelling, querying
 * and counting go through the same list. A killed tween can stay listed for a while, so the
 * queries here check killed() as well.
 */
#include "engine/tween/Tweens.h"

#include "engine/core/RunHook.h"

#include "engine/core/Application.h"
#include "engine/core/Time.h"
#include "engine/core/WalkList.h"
#include "engine/tween/TweenCore.h"

#include <vector>

namespace engine {
namespace {

struct Entry {
  std::shared_ptr<TweenCore> tween;
  bool removed = false;
};

struct Runner {
  WalkList<Entry> list;
  RunHook hook;

  void EnsureHooked();
  void Update();
};

Runner& R() {
  static Runner runner;
  return runner;
}

void Runner::EnsureHooked() {
  // The tweens of an Application die with it.
  hook.Ensure(FramePhase::Tweens, [] { R().Update(); }, [] {
    // During a walk the list is left alone, because Update still reads its entry and tween after
    // Advance returns.
    if (!R().list.walking()) R().list.Clear();
  });
}

void Runner::Update() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  const auto frame = Time::frameCount();
  list.Walk([&](Entry& entry) {
    TweenCore& tween = *entry.tween;
    // A tween created in this frame is skipped, so it is not advanced by time that passed before
    // it existed.
    if (!tween.killed() && tween.createdFrame_ != frame) tween.Advance(tween.unscaled_ ? unscaled : scaled);
    // An entry that a callback already dropped stays as it is.
    return !tween.killed() || entry.removed;
  });
}

}  // namespace

void Tweens::Add(std::shared_ptr<TweenCore> tween) {
  Runner& runner = R();
  runner.EnsureHooked();
  // With no running Application the mark is -1 instead of a frame number.
  tween->createdFrame_ = Application::Running() ? Time::frameCount() : -1;
  runner.list.Add({std::move(tween)});
}

int Tweens::Kill(const TweenId& id, bool complete) {
  if (!id.valid()) return 0;
  // Shared pointers keep the matched tweens alive, and the loop independent of the list, while
  // completion callbacks add or kill others.
  std::vector<std::shared_ptr<TweenCore>> matching;
  R().list.ForEachLive([&](const Entry& e) {
    if (!e.tween->killed() && e.tween->Matches(id)) matching.push_back(e.tween);
  });
  // Completion callbacks may start new tweens of the same id; those live on.
  for (const auto& tween : matching) {
    if (complete) {
      tween->Complete(true);
    } else {
      tween->Kill();
    }
  }
  // Drops every killed entry, including ones that did not match id.
  R().list.RemoveIf([](const Entry& e) { return e.tween->killed(); });
  // Counts the tweens matched up front, even if completing one killed another.
  return static_cast<int>(matching.size());
}

void Tweens::KillAll() {
  R().list.ForEachLive([](const Entry& e) { e.tween->Kill(); });
  R().list.RemoveIf([](const Entry&) { return true; });
}

bool Tweens::IsTweening(const TweenId& id) {
  return R().list.Find([&](const Entry& e) { return !e.tween->killed() && e.tween->Matches(id); }) != nullptr;
}

std::size_t Tweens::Count() {
  std::size_t count = 0;
  R().list.ForEachLive([&](const Entry& e) { count += e.tween->killed() ? 0 : 1; });
  return count;
}

}  // namespace engine
