#pragma once
// engine::CallbackList<void(Args...)>: the runtime's one list of callbacks (UI events, game events,
// frame-phase hooks, scene hooks, tween callbacks, path-follower events, debug-panel handlers).
// Add returns an id (never 0) to remove the callback with; Invoke ("a send") calls the callbacks in
// the order they were added.
//
// The re-entry rule, the same for every list built on this one:
// - A callback added during a send is first called by the next send (one started after the
//   outermost running send of this list has ended).
// - A callback removed during a send (Remove, Clear) is not called again, but its closure stays alive
//   until the outermost send ends, so a callback may remove or replace itself and go on reading its
//   captures.
// - When the list itself is destroyed (or moved from, or assigned to) during a send, the send stops
//   after the running callback returns and touches nothing of the list's owner; the closures live
//   until the send has ended.
// A callback that throws leaves the list settled; the exception goes on to the sender.
//
// Needs: main thread only. Invoke allocates nothing; Add may allocate. An empty list holds no memory.
// A closure's destructor must not change the list it was in.
#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace engine {

using CallbackId = int;

template <class Signature>
class CallbackList;

template <class... Args>
class CallbackList<void(Args...)> {
 public:
  using Id = CallbackId;
  using Callback = std::function<void(Args...)>;

  CallbackList() = default;
  ~CallbackList() { Release(std::exchange(state_, nullptr)); }
  // A copy holds the same callbacks under the same ids; a send running on the source is not shared.
  CallbackList(const CallbackList& other) : state_(other.CopyState()) {}
  CallbackList& operator=(const CallbackList& other) {
    if (this != &other) Release(std::exchange(state_, other.CopyState()));
    return *this;
  }
  CallbackList(CallbackList&& other) noexcept : state_(std::exchange(other.state_, nullptr)) {}
  CallbackList& operator=(CallbackList&& other) noexcept {
    if (this != &other) Release(std::exchange(state_, std::exchange(other.state_, nullptr)));
    return *this;
  }

  // An empty callback is not added (0 is returned).
  Id Add(Callback callback) {
    if (!callback) return 0;
    State& s = Own();
    const Id id = s.nextId++;
    // Never grow the vector being walked: the running callback lives in it.
    (s.depth > 0 ? s.added : s.entries).push_back({id, std::move(callback), true});
    ++s.live;
    return id;
  }

  // Room for `count` callbacks made now, so that adding them later (and again after Clear) does not
  // allocate for the list itself.
  void Reserve(std::size_t count) { Own().entries.reserve(count); }

  // False when no such callback is in the list (removing twice is harmless).
  bool Remove(Id id) {
    if (!state_ || id == 0) return false;
    State& s = *state_;
    for (std::size_t i = 0; i < s.added.size(); ++i)
      if (s.added[i].id == id) {  // never called yet, so never running: drop it now
        s.added.erase(s.added.begin() + static_cast<std::ptrdiff_t>(i));
        --s.live;
        return true;
      }
    for (std::size_t i = 0; i < s.entries.size(); ++i) {
      Entry& e = s.entries[i];
      if (e.id != id || !e.live) continue;
      --s.live;
      if (s.depth > 0) {
        e.live = false;  // the closure may be running: it goes when the send ends
        s.dead = true;
      } else {
        s.entries.erase(s.entries.begin() + static_cast<std::ptrdiff_t>(i));
      }
      return true;
    }
    return false;
  }

  void Clear() {
    if (!state_) return;
    State& s = *state_;
    s.added.clear();
    s.live = 0;
    if (s.depth > 0) {
      for (Entry& e : s.entries) e.live = false;
      s.dead = true;
    } else {
      s.entries.clear();
    }
  }

  bool Contains(Id id) const {
    if (!state_ || id == 0) return false;
    for (const Entry& e : state_->entries)
      if (e.id == id) return e.live;
    for (const Entry& e : state_->added)
      if (e.id == id) return true;
    return false;
  }
  std::size_t Count() const { return state_ ? state_->live : 0; }
  bool Empty() const { return Count() == 0; }

  void Invoke(Args... args) {
    Walk([](Callback& fn, Args... a) { fn(a...); }, args...);
  }
  // The same, but a callback that throws is handed to `onThrow()` (called inside the catch block,
  // so it may rethrow to look at the exception) and the send goes on with the next callback.
  template <class OnThrow>
  void InvokeCatching(OnThrow&& onThrow, Args... args) {
    Walk(
        [&onThrow](Callback& fn, Args... a) {
          try {
            fn(a...);
          } catch (...) {
            onThrow();
          }
        },
        args...);
  }

 private:
  struct Entry {
    Id id;
    Callback fn;
    bool live;
  };
  // Heap-held so that a send outlives the list it walks. Counted by hand: main thread only.
  struct State {
    std::vector<Entry> entries;
    std::vector<Entry> added;  // during a send; joins `entries` when the outermost send ends
    std::size_t live = 0;
    int refs = 1;
    int depth = 0;
    Id nextId = 1;
    bool dead = false;      // entries hold removed callbacks
    bool orphaned = false;  // the list no longer owns this state
  };
  struct Send {
    explicit Send(State& s) : state(&s) {
      ++s.refs;
      ++s.depth;
    }
    ~Send() {
      if (--state->depth == 0 && !state->orphaned) Settle(*state);
      Unref(state);
    }
    Send(const Send&) = delete;
    Send& operator=(const Send&) = delete;
    State* state;
  };

  template <class Call>
  void Walk(Call&& call, Args... args) {
    if (!state_) return;
    Send send(*state_);
    State& s = *send.state;
    const std::size_t n = s.entries.size();  // does not change during a send
    for (std::size_t i = 0; i < n; ++i) {
      Entry& e = s.entries[i];
      if (!e.live) continue;
      call(e.fn, args...);
      if (s.orphaned) return;  // the list went away under the callback
    }
  }

  State& Own() {
    if (!state_) state_ = new State;
    return *state_;
  }
  State* CopyState() const {
    if (!state_ || state_->live == 0) return nullptr;
    auto* copy = new State;
    for (const Entry& e : state_->entries)
      if (e.live) copy->entries.push_back(e);
    for (const Entry& e : state_->added) copy->entries.push_back(e);
    copy->live = copy->entries.size();
    copy->nextId = state_->nextId;
    return copy;
  }
  static void Settle(State& s) {
    if (s.dead) std::erase_if(s.entries, [](const Entry& e) { return !e.live; });
    s.dead = false;
    for (Entry& e : s.added) s.entries.push_back(std::move(e));
    s.added.clear();
  }
  static void Release(State* s) {
    if (!s) return;
    s->orphaned = true;
    Unref(s);
  }
  static void Unref(State* s) {
    if (--s->refs == 0) delete s;
  }

  State* state_ = nullptr;
};

}  // namespace engine
