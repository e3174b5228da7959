#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/Routine.h"
#include "engine/core/WalkList.h"

#include <vector>

namespace engine {

/// Resumes the routines of every component once a frame, when what they wait for has come.
class RoutineRunner {
 public:
  ~RoutineRunner();

  /// Starts a routine owned by a component: it runs at once up to its first wait.
  RoutineHandle Start(ObjectId owner, Routine routine);
  /// Starts a child routine under the owner of the routine now running.
  RoutineHandle StartChild(Routine routine);
  /// Stops one routine (a routine may stop itself; it ends at its next wait).
  void Stop(RoutineHandle handle);
  /// Stops every routine of an owner.
  void StopAll(ObjectId owner);
  /// True while the routine has not finished or been stopped.
  bool IsRunning(RoutineHandle handle) const;
  /// Resumes every routine whose wait is over; ends those whose owner is gone or inactive.
  void Resume();
  /// Ends every routine.
  void Clear();
  /// Number of running routines.
  std::size_t size() const { return entries_.size(); }

  /// The runner of the running engine.
  static RoutineRunner& Instance();

 private:
  struct Entry {
    std::uint64_t id = 0;
    ObjectId owner;
    Routine::Handle handle;
    bool removed = false;
  };

  bool Step(Entry& entry);
  bool OwnerCanRun(ObjectId owner) const;
  bool Ready(const RoutineWait& wait) const;
  static void Finish(Entry& entry);

  struct Running {
    std::uint64_t id;
    ObjectId owner;
    bool stopRequested = false;
  };
  Running* FindRunning(std::uint64_t id);

  WalkList<Entry> entries_;
  std::uint64_t lastId_ = 0;
  // The routines whose code is on the stack now: a routine that starts a child runs it at once.
  // They cannot be destroyed until they suspend, so stopping them is only requested.
  std::vector<Running> running_;
};

}  // namespace engine
