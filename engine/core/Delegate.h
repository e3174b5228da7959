#pragma once

#include "engine/core/Object.h"
#include "engine/core/ObjectRegistry.h"
#include "engine/core/WalkList.h"

#include <array>
#include <cstring>
#include <functional>
#include <optional>
#include <type_traits>

namespace engine {

/// Token returned by Subscribe, for unsubscribing a handler that has no object.
using DelegateToken = unsigned long long;

template <class Signature>
class Delegate;

/// A multicast list of handlers: subscribing appends, raising calls them in order of
/// subscription. Handlers bound to an engine object are skipped and dropped once it is gone.
/// Handlers subscribed during a raise are first called by the next raise; handlers removed
/// during a raise are not called again.
template <class R, class... Args>
class Delegate<R(Args...)> {
 public:
  /// Appends a callable; returns its token.
  template <class F>
  DelegateToken Subscribe(F&& handler) {
    Entry entry;
    entry.fn = std::forward<F>(handler);
    return Append(std::move(entry));
  }

  /// Appends a member function of obj; obj's lifetime is tracked when it is an engine object.
  template <class T, class M>
  DelegateToken Subscribe(T* obj, M T::*member) {
    Entry entry;
    entry.fn = [obj, member](Args... args) -> R { return (obj->*member)(std::forward<Args>(args)...); };
    entry.target = obj;
    entry.memberKey = KeyOf(member);
    if constexpr (std::is_base_of_v<Object, T>) entry.owner = static_cast<Object*>(obj)->id();
    return Append(std::move(entry));
  }

  /// Removes the handler with this token.
  void Unsubscribe(DelegateToken token) {
    entries_.RemoveIf([token](const Entry& e) { return e.token == token; });
  }

  /// Removes the last subscription of obj's member function (as removing one delegate does).
  template <class T, class M>
  void Unsubscribe(T* obj, M T::*member) {
    const auto key = KeyOf(member);
    DelegateToken last = 0;
    entries_.ForEachLive([&](const Entry& e) {
      if (e.target == obj && e.memberKey == key) last = e.token;
    });
    if (last != 0) Unsubscribe(last);
  }

  /// Removes every handler.
  void Clear() {
    entries_.RemoveIf([](const Entry&) { return true; });
  }

  /// True when no live handler is subscribed ("none").
  bool empty() const {
    bool none = true;
    entries_.ForEachLive([&](const Entry& e) { none = none && !IsLive(e); });
    return none;
  }
  /// True when some handler is subscribed.
  explicit operator bool() const { return !empty(); }

  /// Calls every handler in order; returns the last handler's result (a default value when none).
  R Raise(Args... args) {
    if constexpr (std::is_void_v<R>) {
      entries_.Walk([&](Entry& e) {
        if (!IsLive(e)) return false;
        e.fn(args...);
        return true;
      });
    } else {
      R result{};
      entries_.Walk([&](Entry& e) {
        if (!IsLive(e)) return false;
        result = e.fn(args...);
        return true;
      });
      return result;
    }
  }

  /// Same as Raise.
  R operator()(Args... args) { return Raise(std::forward<Args>(args)...); }

 private:
  using MemberKey = std::array<unsigned char, 16>;

  struct Entry {
    std::function<R(Args...)> fn;
    DelegateToken token = 0;
    std::optional<ObjectId> owner;
    const void* target = nullptr;
    MemberKey memberKey{};
    bool removed = false;
  };

  template <class M>
  static MemberKey KeyOf(M member) {
    static_assert(sizeof(member) <= sizeof(MemberKey), "member pointer too large");
    MemberKey key{};
    std::memcpy(key.data(), &member, sizeof(member));
    return key;
  }

  static bool IsLive(const Entry& e) {
    return !e.owner || ObjectRegistry::Instance().Resolve(*e.owner) != nullptr;
  }

  DelegateToken Append(Entry entry) {
    entry.token = ++lastToken_;
    entries_.Add(std::move(entry));
    return lastToken_;
  }

  WalkList<Entry> entries_;
  DelegateToken lastToken_ = 0;
};

}  // namespace engine
