#pragma once
// A list of callbacks that game code hangs on a kit's event. Adding hands back a token that
// removes the callback again; a callback may add or remove callbacks while the event runs
// (those added wait for the next event). Calling allocates nothing.

#include <deque>
#include <functional>
#include <utility>

namespace kits {

template <class... Args>
class Listeners {
 public:
  using Callback = std::function<void(Args...)>;

  int Add(Callback callback) {
    const int token = next_++;
    items_.push_back({token, true, std::move(callback)});
    return token;
  }
  void Remove(int token) {
    for (Item& item : items_) {
      if (item.token == token) item.alive = false;
    }
    if (depth_ == 0) Compact();
  }
  void Clear() {
    for (Item& item : items_) item.alive = false;
    if (depth_ == 0) Compact();
  }
  bool empty() const {
    for (const Item& item : items_) {
      if (item.alive) return false;
    }
    return true;
  }

  void operator()(Args... args) {
    ++depth_;
    const std::size_t n = items_.size();
    for (std::size_t i = 0; i < n; ++i) {
      if (items_[i].alive && items_[i].call) items_[i].call(args...);
    }
    if (--depth_ == 0) Compact();
  }

 private:
  struct Item {
    int token;
    bool alive;
    Callback call;
  };
  void Compact() {
    std::erase_if(items_, [](const Item& item) { return !item.alive; });
  }
  // A deque keeps a running callback in place while another is added behind it; a removed
  // one is only marked until the event is over.
  std::deque<Item> items_;
  int depth_ = 0;
  int next_ = 1;
};

}  // namespace kits
