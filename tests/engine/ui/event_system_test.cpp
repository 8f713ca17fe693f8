// event_system_test.cpp: hits, clicks, drags, hover and bubbling of pointer events
#include <gtest/gtest.h>

#include "engine/ui/button.h"
#include "engine/ui/event_binding.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_system.h"
#include "tests/engine/ui/ui_test_util.h"

namespace mv {
namespace {

// Sends pointer input through the UI fixture and checks which object receives each event. A test
// builds boxes, attaches handlers with Listen or ClickCounter, then moves the pointer with Tap,
// DragPath or Pointer and looks at the results. Listeners made by Listen append to one shared log
// in order of arrival, so a test can compare a whole sequence or count a single entry. Handlers
// have to be attached before the pointer moves, since the log holds only what arrives afterwards.
class EventSystemTest : public testing_ui::UiTest {
 protected:
  // Records every listed event kind of `o` as "name.kind".
  EventBinding* Listen(GameObject* o, std::initializer_list<PointerKind> kinds) {
    // An existing binding is reused, so repeated calls for one object gather their kinds on a
    // single component.
    auto* b = o->GetComponent<EventBinding>();
    if (!b) b = o->AddComponent<EventBinding>();
    // Indexed by the numeric value of PointerKind, so the order must follow the enum; a kind
    // inserted in the middle would mislabel the entries after it.
    static const char* names[] = {"down", "up", "click", "beginDrag", "drag", "endDrag", "enter", "exit"};
    for (PointerKind k : kinds)
      b->On(k, [this, o, k](const PointerEvent&) { log.push_back(o->name + "." + names[static_cast<int>(k)]); });
    return b;
  }
  int Count(const std::string& entry) const { return static_cast<int>(std::count(log.begin(), log.end(), entry)); }
  // The listener holds the counter by reference, so the counter must outlive any click on the
  // button. The button is returned so that a test can change its settings.
  Button* ClickCounter(GameObject* o, int& clicks) {
    auto* b = o->AddComponent<Button>();
    b->AddListener(b, [&clicks] { ++clicks; });
    return b;
  }
  std::vector<std::string> log;
};

TEST_F(EventSystemTest, TapClicksAButtonOnlyOverIt) {
  int clicks = 0;
  GameObject* b = Box("B", nullptr, {0, 0}, {200, 100});
  ClickCounter(b, clicks);
  Tap(Center(b));
  EXPECT_EQ(clicks, 1);
  // Pressed on it, released off it: no click.
  Pointer(true, Center(b));
  // The box is 100 tall, so its edge lies 50 from the centre and a release 300 away is well
  // outside. The total stays at the 1 left by the tap.
  Pointer(false, Center(b) + Vec2{0, 300});
  EXPECT_EQ(clicks, 1);
}

// The button has no drag handler, so the drag goes to the panel. Because that is a different
// object from the one that would be clicked, the click is dropped once the drag starts.
TEST_F(EventSystemTest, DragHandledByAnotherObjectCancelsTheClick) {
  int clicks = 0;
  GameObject* panel = Box("Panel", nullptr, {0, 0}, {600, 600});
  Listen(panel, {PointerKind::BeginDrag, PointerKind::Drag, PointerKind::EndDrag});
  GameObject* b = Box("B", panel, {0, 0}, {200, 100});
  ClickCounter(b, clicks);
  // A travel of 30 in 3 steps passes the drag threshold: one drag is expected for each step, but
  // only a single begin and a single end.
  DragPath(Center(b), Center(b) + Vec2{0, 30}, 3);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(Count("Panel.beginDrag"), 1);
  EXPECT_EQ(Count("Panel.drag"), 3);
  EXPECT_EQ(Count("Panel.endDrag"), 1);
  // A small wobble under the drag threshold is still a tap.
  DragPath(Center(b), Center(b) + Vec2{6, 0}, 2);
  EXPECT_EQ(clicks, 1);
}

// The counterpart of the test above: click and drag are handled by the same object, so 40 of
// travel still ends in a click.
TEST_F(EventSystemTest, DragOnTheClickedObjectKeepsTheClick) {
  GameObject* o = Box("O", nullptr, {0, 0}, {300, 300});
  Listen(o, {PointerKind::Click, PointerKind::Drag});
  DragPath(Center(o), Center(o) + Vec2{40, 0}, 4);
  EXPECT_EQ(Count("O.click"), 1);
  EXPECT_EQ(Count("O.drag"), 4);
}

TEST_F(EventSystemTest, RubGivesOneDragPerFrameWithMovement) {
  GameObject* o = Box("O", nullptr, {0, 0}, {300, 300});
  Listen(o, {PointerKind::Drag});
  Vec2 c = Center(o);
  Pointer(true, c);
  const int kStrokes = 6;
  // Even strokes go to +20 and odd ones to -20, so each frame moves. The count must stay even: the
  // last stroke, i = 5, ends at -20, which is where the held-still frame repeats it. With an odd
  // count that frame would be a movement too and add a drag.
  for (int i = 0; i < kStrokes; ++i) Pointer(true, c + Vec2{i % 2 ? -20.0f : 20.0f, 0});
  Pointer(true, c + Vec2{-20, 0});  // held still: no event
  Pointer(false, c + Vec2{-20, 0});
  EXPECT_EQ(Count("O.drag"), kStrokes);
}

TEST_F(EventSystemTest, EnterAndExitUpToTheCommonParent) {
  GameObject* p = Box("P", nullptr, {0, 0}, {600, 200});
  GameObject* a = Box("A", p, {-150, 0}, {200, 100});
  GameObject* b = Box("B", p, {150, 0}, {200, 100});
  for (GameObject* o : {p, a, b}) Listen(o, {PointerKind::Enter, PointerKind::Exit});
  // The pointer moves without being pressed, since hover needs no press. The innermost object is
  // told first, then its parent.
  Pointer(false, Center(a));
  EXPECT_EQ(log, (std::vector<std::string>{"A.enter", "P.enter"}));
  log.clear();
  // P contains both boxes, so it is neither left nor entered again; only the part of the chain
  // below it changes.
  Pointer(false, Center(b));
  EXPECT_EQ(log, (std::vector<std::string>{"A.exit", "B.enter"}));
  log.clear();
  Pointer(false, {5, 5});
  EXPECT_EQ(log, (std::vector<std::string>{"B.exit", "P.exit"}));
}

TEST_F(EventSystemTest, CoveredAndHiddenObjectsAreNotHit) {
  // Both counters are running totals: the four taps below leave under at 0, 1, 2 and 3, while over
  // stays 0.
  int under = 0, over = 0;
  GameObject* low = Box("Low", nullptr, {0, 0}, {200, 200});
  ClickCounter(low, under);
  GameObject* cover = Box("Cover", nullptr, {0, 0}, {200, 200});  // a later sibling draws above
  cover->GetComponent<Image>()->color.a = 0;                        // invisible still takes hits
  Tap(Center(low));
  EXPECT_EQ(RaycastTopmost(scene, Center(low)), cover);
  EXPECT_EQ(under, 0);

  cover->SetActive(false);
  Tap(Center(low));
  EXPECT_EQ(under, 1);

  // A hidden button is not hit either; the press falls through to what lies beneath.
  GameObject* hiddenButton = Box("Hidden", nullptr, {0, 0}, {200, 200});
  ClickCounter(hiddenButton, over);
  hiddenButton->SetActive(false);
  // Cover is still inactive here, so with the hidden button skipped as well the tap reaches Low.
  Tap(Center(low));
  EXPECT_EQ(over, 0);
  EXPECT_EQ(under, 2);

  // Not a raycast target: the picture above lets the hit through.
  cover->SetActive(true);
  cover->GetComponent<Image>()->raycastTarget = false;
  Tap(Center(low));
  EXPECT_EQ(under, 3);
}

TEST_F(EventSystemTest, EventsBubbleToTheNearestHandlerAbove) {
  int clicks = 0;
  GameObject* card = Box("Card", nullptr, {0, 0}, {300, 300});
  ClickCounter(card, clicks);
  GameObject* icon = Box("Icon", card, {0, 0}, {100, 100});
  GameObject* deep = Box("Deep", icon, {0, 0}, {50, 50});
  // All three boxes share a centre, so the hit is Deep, the topmost. Neither Deep nor Icon handles
  // clicks, so the click climbs two levels to Card.
  Tap(Center(deep));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(RaycastTopmost(scene, Center(deep)), deep);
  GameObject* owner = nullptr;
  EXPECT_NE(FindHandler(deep, PointerKind::Click, &owner), nullptr);
  EXPECT_EQ(owner, card);
  // The owner still holds Card from the previous call, so this also checks that a failed search
  // resets it to null instead of leaving a stale object.
  EXPECT_EQ(FindHandler(deep, PointerKind::Drag, &owner), nullptr);
  EXPECT_EQ(owner, nullptr);
}

// The child takes the down, so the parent logs none, yet the click passes the child by and reaches
// the parent, although both come from the same tap.
TEST_F(EventSystemTest, AnEventBindingStopsOnlyTheEventsItLists) {
  GameObject* parent = Box("Parent", nullptr, {0, 0}, {300, 300});
  Listen(parent, {PointerKind::Down, PointerKind::Click});
  GameObject* child = Box("Child", parent, {0, 0}, {100, 100});
  Listen(child, {PointerKind::Down});
  Tap(Center(child));
  EXPECT_EQ(log, (std::vector<std::string>{"Child.down", "Parent.click"}));
}

// The counts are for the picture's own entries. A tap and a drag are two presses, so a bound down,
// up or click is expected twice, and a bound drag once for each of the 4 frames.
struct BindingCase {
  const char* what;
  std::vector<PointerKind> bound;
  int down, up, click, drag;  // after a tap and a drag of 4 frames
};

// GoogleTest finds this by argument-dependent lookup and prints the case's name in messages
// instead of its raw bytes.
void PrintTo(const BindingCase& c, std::ostream* os) { *os << c.what; }

class BindingTakesThePressTest : public EventSystemTest, public ::testing::WithParamInterface<BindingCase> {};

TEST_P(BindingTakesThePressTest, EveryBoundEventReachesIt) {
  const BindingCase& c = GetParam();
  GameObject* parent = Box("Parent", nullptr, {0, 0}, {500, 500});
  Listen(parent, {PointerKind::Down, PointerKind::Up});
  GameObject* picture = Box("Picture", parent, {0, 0}, {200, 200});
  // Added before Listen runs, so Listen finds this component and the pointer kept here is the one
  // that gets the handlers.
  auto* binding = picture->AddComponent<EventBinding>();
  for (PointerKind k : c.bound) Listen(picture, {k});
  Tap(Center(picture));
  // The picture reaches 100 to each side of its centre, so after 40 of travel the release is still
  // on it and can count as a click.
  DragPath(Center(picture), Center(picture) + Vec2{40, 0}, 4);
  EXPECT_EQ(Count("Picture.down"), c.down);
  EXPECT_EQ(Count("Picture.up"), c.up);
  EXPECT_EQ(Count("Picture.click"), c.click);
  EXPECT_EQ(Count("Picture.drag"), c.drag);
  // The press is the picture's: nothing of it bubbles to the parent.
  EXPECT_EQ(Count("Parent.down") + Count("Parent.up"), 0);
  // Holds for every case, even those that never bind Down: one bound kind is enough for the
  // binding to claim the press.
  EXPECT_TRUE(binding->HandlesPointer(PointerKind::Down));
}

// The last argument turns each case's text into a test name, which GoogleTest requires to be
// unique and made of letters, digits or underscores.
INSTANTIATE_TEST_SUITE_P(
    Bindings, BindingTakesThePressTest,
    ::testing::Values(BindingCase{"DownOnly", {PointerKind::Down}, 2, 0, 0, 0},
                      BindingCase{"UpOnly", {PointerKind::Up}, 0, 2, 0, 0},
                      BindingCase{"DragOnly", {PointerKind::Drag}, 0, 0, 0, 4},
                      BindingCase{"DragAndUp", {PointerKind::Drag, PointerKind::Up}, 0, 2, 0, 4},
                      BindingCase{"ClickOnly", {PointerKind::Click}, 0, 0, 2, 0},
                      BindingCase{"All", {PointerKind::Down, PointerKind::Up, PointerKind::Click, PointerKind::Drag}, 2, 2, 2, 4}),
    [](const auto& info) { return std::string(info.param.what); });

TEST_F(EventSystemTest, AnEmptyBindingTakesNothing) {
  GameObject* parent = Box("Parent", nullptr, {0, 0}, {500, 500});
  Listen(parent, {PointerKind::Down, PointerKind::Up});
  GameObject* picture = Box("Picture", parent, {0, 0}, {200, 200});
  // With no kind bound, the component does not claim the press, so down and up both bubble to the
  // parent, unlike in the cases above.
  picture->AddComponent<EventBinding>();
  Tap(Center(picture));
  EXPECT_EQ(log, (std::vector<std::string>{"Parent.down", "Parent.up"}));
}

TEST_F(EventSystemTest, NonInteractableButtonDoesNotClick) {
  int clicks = 0;
  GameObject* b = Box("B", nullptr, {0, 0}, {200, 100});
  // The listener is already attached at this point, so a count of 0 shows that the button refused
  // the tap, not that nobody was listening.
  ClickCounter(b, clicks)->interactable = false;
  Tap(Center(b));
  EXPECT_EQ(clicks, 0);
}

}  // namespace
}  // namespace mv
