#pragma once

#include "engine/core/Delegate.h"

#include <utility>

namespace engine {

/// A UI callback list (a button's click, a toggle's change): listeners are added and removed
/// while the UI raises it; it wraps the engine's Delegate so that handlers bound to a destroyed
/// object are skipped.
template <class... Args>
class UiEvent {
 public:
  /// Adds a callable; returns a token for RemoveListener.
  template <class F>
  DelegateToken AddListener(F&& handler) {
    return delegate_.Subscribe(std::forward<F>(handler));
  }
  /// Adds a member function of obj (skipped once obj, an engine object, is gone).
  template <class T, class M>
  DelegateToken AddListener(T* obj, M T::*member) {
    return delegate_.Subscribe(obj, member);
  }
  /// Removes the listener with this token.
  void RemoveListener(DelegateToken token) { delegate_.Unsubscribe(token); }
  /// Removes the last listener that is this member function of obj.
  template <class T, class M>
  void RemoveListener(T* obj, M T::*member) {
    delegate_.Unsubscribe(obj, member);
  }
  /// Removes every listener.
  void RemoveAllListeners() { delegate_.Clear(); }
  /// True when no listener is left.
  bool empty() const { return delegate_.empty(); }
  /// Calls the listeners in the order they were added.
  void Invoke(Args... args) { delegate_.Raise(std::forward<Args>(args)...); }

 private:
  Delegate<void(Args...)> delegate_;
};

}  // namespace engine
