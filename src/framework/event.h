// Multicast events: listeners called in the order added; changes during a raise apply later.
#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace chipfall {

/// An event with the arguments Args. Raising calls the listeners that were present when the
/// raise began, in the order they were added; a listener may add or remove listeners (itself
/// included) without disturbing the raise in progress.
template <class... Args>
class Event {
 public:
  using Listener = std::function<void(Args...)>;
  using Token = int;

  /// Adds a listener; `owner` (optional) lets RemoveOwner drop all of an object's listeners.
  Token Add(Listener fn, const void* owner = nullptr) {
    Token t = nextToken_++;
    Entry entry{t, owner, std::make_shared<Listener>(std::move(fn))};
    if (List* own = Unshared()) {
      own->push_back(std::move(entry));
    } else {
      auto next = std::make_shared<List>(list_ ? *list_ : List{});
      next->push_back(std::move(entry));
      list_ = std::move(next);
    }
    return t;
  }
  void Remove(Token token) {
    RemoveIf([&](const Entry& e) { return e.token == token; });
  }
  void RemoveOwner(const void* owner) {
    if (owner) RemoveIf([&](const Entry& e) { return e.owner == owner; });
  }
  void Clear() { list_.reset(); }
  size_t count() const { return list_ ? list_->size() : 0; }
  bool HasOwner(const void* owner) const {
    if (!list_) return false;
    for (auto& e : *list_)
      if (e.owner == owner) return true;
    return false;
  }

  void Raise(Args... args) const {
    if (!list_) return;
    std::shared_ptr<const List> snapshot = list_;
    for (const Entry& e : *snapshot) (*e.fn)(args...);
  }
  void operator()(Args... args) const { Raise(args...); }

 private:
  struct Entry {
    Token token;
    const void* owner;
    std::shared_ptr<Listener> fn;
  };
  using List = std::vector<Entry>;

  template <class Pred>
  void RemoveIf(Pred pred) {
    if (!list_) return;
    // Most removals find nothing (an owner that never listened): they copy nothing.
    bool any = false;
    for (auto& e : *list_)
      if (pred(e)) {
        any = true;
        break;
      }
    if (!any) return;
    if (List* own = Unshared()) {
      std::erase_if(*own, pred);
      if (own->empty()) list_.reset();
      return;
    }
    auto next = std::make_shared<List>();
    for (auto& e : *list_)
      if (!pred(e)) next->push_back(e);
    if (next->empty())
      list_.reset();
    else
      list_ = std::move(next);
  }

  /// The list itself when no raise holds a snapshot of it, so it may change in place (the
  /// list was made non-const; only raises see it as const). Null when a raise shares it.
  List* Unshared() {
    return list_ && list_.use_count() == 1 ? const_cast<List*>(list_.get()) : nullptr;
  }

  std::shared_ptr<const List> list_;
  Token nextToken_ = 1;
};

}  // namespace chipfall
