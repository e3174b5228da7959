#pragma once

#include "engine/core/ObjectId.h"
#include "engine/core/WalkList.h"

#include <functional>
#include <string>
#include <vector>

namespace engine {

/// Delayed and repeating calls of components, on game time. A frame that passes several due
/// times of a repeating call runs it once for each, and stops at once if a call cancelled it.
class InvokeScheduler {
 public:
  /// Calls fn once after delay seconds; name (may be empty) identifies it for CancelInvoke.
  void Invoke(ObjectId owner, std::string name, std::function<void()> fn, double delay);
  /// Calls fn after delay seconds, then every period seconds (a period of 0 means every frame).
  void InvokeRepeating(ObjectId owner, std::string name, std::function<void()> fn, double delay,
                       double period);
  /// Cancels every call of an owner.
  void Cancel(ObjectId owner);
  /// Cancels the owner's calls of one name.
  void Cancel(ObjectId owner, const std::string& name);
  /// True while the owner has a pending call (of that name, when a name is given).
  bool IsInvoking(ObjectId owner, const std::string* name = nullptr) const;
  /// Runs every call that came due by now.
  void Run();
  /// Drops every call.
  void Clear() { entries_.Clear(); }

  /// The scheduler of the running engine.
  static InvokeScheduler& Instance();

 private:
  struct Entry {
    ObjectId owner;
    std::string name;
    std::function<void()> fn;
    double due = 0;
    double period = -1;  ///< Negative for a one-shot call.
    std::int64_t lastFrame = -1;
    bool removed = false;
  };

  void Add(Entry entry);
  bool OwnerAlive(const Entry& entry) const;
  void RunDue(Entry& entry);

  WalkList<Entry> entries_;
};

}  // namespace engine
