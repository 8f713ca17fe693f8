// event_manager_test.cpp: subscription order, changes during a fire, shown/hidden subscribers
#include <string>
#include <vector>

#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "game/shell/event_manager.h"
#include "tests/game/shell/shell_fixture.h"

namespace {

using Calls = std::vector<std::string>;

// Checks that a Notification calls its handlers in subscription order, and that the pointer given
// to Subscribe is the key by which Unsubscribe finds an entry. The first tests use a bare
// Notification; the last goes through EventManager's RefreshTea with a component that subscribes
// in OnEnable and leaves in OnDisable. Handlers append to a list or raise a counter, which is
// compared after firing.
TEST(NotificationTest, FiresInSubscriptionOrderAndUnsubscribesOneAtATime) {
  Notification n;
  Calls calls;
  int a = 0, b = 0;
  n.Fire();  // no subscribers: nothing
  n.Subscribe(&a, [&] { calls.push_back("a1"); });
  n.Subscribe(&b, [&] { calls.push_back("b"); });
  n.Subscribe(&a, [&] { calls.push_back("a2"); });
  n.Fire();
  EXPECT_EQ(calls, (Calls{"a1", "b", "a2"}));
  calls.clear();
  // One call drops only the earliest entry under the key: a1 goes and a2 stays.
  n.Unsubscribe(&a);
  n.Unsubscribe(&calls);  // never subscribed: nothing
  n.Fire();
  EXPECT_EQ(calls, (Calls{"b", "a2"}));
}

TEST(NotificationTest, ChangesDuringAFire) {
  Notification n;
  Calls calls;
  int a = 0, b = 0, c = 0, d = 0;
  n.Subscribe(&a, [&] {
    calls.push_back("a");
    n.Unsubscribe(&a);  // itself
    n.Unsubscribe(&c);  // one not yet called
    // An entry added during a fire waits for the next one, so the first gives a, b and the second
    // b, d.
    n.Subscribe(&d, [&] { calls.push_back("d"); });
  });
  n.Subscribe(&b, [&] { calls.push_back("b"); });
  n.Subscribe(&c, [&] { calls.push_back("c"); });
  n.Fire();
  EXPECT_EQ(calls, (Calls{"a", "b"}));
  calls.clear();
  n.Fire();
  EXPECT_EQ(calls, (Calls{"b", "d"}));
}

// Subscribes while shown, as the tea shop's parts do.
class ShownSubscriber : public mv::Component {
 public:
  int heard = 0;
  void OnEnable() override { EventManager::Instance()->RefreshTea.Subscribe(this, [this] { ++heard; }); }
  void OnDisable() override {
    if (EventManager* em = EventManager::Existing()) em->RefreshTea.Unsubscribe(this);
  }
};
MV_COMPONENT(ShownSubscriber, Component) {}

TEST_F(ShellTest, ShownHiddenShownSubscribesOnce) {
  EventManager* em = EventManager::Instance();
  EXPECT_EQ(em->gameObject()->name, "EventManager");
  EXPECT_EQ(EventManager::Instance(), em);
  em->RefreshTea.Fire();  // nobody listening: nothing happens
  mv::GameObject* o = scene.CreateObject("Figure");
  auto* s = o->AddComponent<ShownSubscriber>();
  o->SetActive(false);
  em->RefreshTea.Fire();
  EXPECT_EQ(s->heard, 0);
  o->SetActive(true);
  em->RefreshTea.Fire();
  EXPECT_EQ(s->heard, 1);
  // One entry, not two: hiding removed the old subscription before showing added another.
  EXPECT_EQ(em->RefreshTea.Count(), 1);
}

}  // namespace
