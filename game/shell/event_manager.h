// event_manager.h: the five game-wide notifications, fired synchronously in subscription order
#pragma once
#include <functional>
#include <vector>

#include "engine/core/object.h"

// One argument-less notification. Subscribers are known by an owner (usually `this`), so they
// can unsubscribe without keeping a handle:
//   void OnEnable() override { EventManager::Instance()->ChangeMoney.Subscribe(this, [this] { Refresh(); }); }
//   void OnDisable() override {
//     if (EventManager* em = EventManager::Existing()) em->ChangeMoney.Unsubscribe(this);
//   }
class Notification {
 public:
  using Handler = std::function<void()>;
  void Subscribe(const void* owner, Handler handler);
  // Removes the owner's earliest subscription; nothing when it has none.
  void Unsubscribe(const void* owner);
  // Calls every handler subscribed when the fire began, in subscription order. One removed
  // during the fire is not called afterwards; one added during it waits for the next fire.
  void Fire();
  int Count() const { return static_cast<int>(entries_.size()); }
  bool IsSubscribed(const void* owner) const;
  void Clear() { entries_.clear(); }

 private:
  struct Entry {
    unsigned long id;
    const void* owner;
    Handler handler;
  };
  std::vector<Entry> entries_;
  unsigned long nextId_ = 1;
};

class EventManager : public mv::Component {
 public:
  // The one instance; made on first use as a scene object named "EventManager".
  static EventManager* Instance();
  // The instance if there is one (unsubscribing while the scene is torn down must not make one).
  static EventManager* Existing();

  Notification TalkEvent;      // a customer with a dialogue reached the counter
  Notification TalkOverEvent;  // the dialogue panel ran out of lines
  Notification RefreshTea;     // a customer paid, or a tea was upgraded
  Notification ChangeMoney;    // after the new balance is stored
  Notification ChangeTalkId;   // before the new dialogue position is stored

  void OnDestroy() override;
};
