// template_test.cpp: building trees from JSON templates, references, includes, and the errors of bad ones
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/registration.h"
#include "engine/core/scene.h"
#include "engine/core/type_registry.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"
#include "tests/temp_dir.h"

namespace mv {
namespace {

// Builds object trees from JSON text and checks the fields, references, includes, repeats and
// error messages that come out. The two components declared here are the targets: their registered
// fields cover numbers, text, lists and references, and their methods record calls made by button
// clicks. RegisterTemplate takes text straight to a tree, while ExpandTemplate stops at the
// expanded JSON, which BuildTemplate can then build. The include tests write part files into a
// scratch folder and point the shared resource root at it, so the root must be restored before
// other tests read real resources.
class Widget : public Component {
 public:
  int count = 0;
  float speed = 0;
  std::string title;
  std::vector<int> steps;
  Color tint;
  Vec2 offset;
  Ref<GameObject> target;
  Ref<Widget> peer;
  std::vector<Ref<GameObject>> items;
  // Serves three cases: an object outside a cloned tree, a reference set from an including file,
  // and an explicit null in a template.
  Ref<GameObject> outside;
  // Counts calls of both methods, so a test can tell that a click arrived exactly once; lastArg
  // changes only when the call carried an argument.
  int clicks = 0;
  int lastArg = 0;
  void Hit() { ++clicks; }
  void HitWith(int v) { lastArg = v; ++clicks; }
};

// The names listed here are the keys a template and a "set" may use. A key that is not registered,
// such as "colour" in the cases below, is an error that names the field.
MV_COMPONENT(Widget, Component) {
  MV_FIELD(count);
  MV_FIELD(speed);
  MV_FIELD(title);
  MV_FIELD(steps);
  MV_FIELD(tint);
  MV_FIELD(offset);
  MV_FIELD(target);
  MV_FIELD(peer);
  MV_FIELD(items);
  MV_FIELD(outside);
  MV_METHOD(Hit);
  MV_METHOD(HitWith);
}

// A component derived from Widget: "set" finds it as Widget too.
class Gadget : public Widget {};
// Registers no fields of its own. Templates still give a Gadget a "title", which works because
// Widget is named as its base.
MV_COMPONENT(Gadget, Widget) {}

// References start with "@" and a path from the root, and a component may follow a colon:
// "@Panel/Ok" is an object, "@Panel:Widget" a component on one, and "@:Widget" has an empty path
// and so means the root's own Widget. Panel is written inactive, so the tests also show that
// lookups reach below an inactive object.
const char* kGood = R"({
  "name": "Root",
  "rect": {"anchor": "stretch"},
  "components": [{"type": "Widget", "count": 3, "speed": 1.5, "title": "标题", "steps": [1, 2, 3],
                  "tint": "#FF000080", "offset": [4, 5], "target": "@Panel/Ok", "peer": "@Panel:Widget",
                  "items": ["@Panel", "@Panel/Ok"]}],
  "children": [
    {"name": "Panel", "active": false, "components": [{"type": "Widget"}],
     "children": [{"name": "Ok", "rect": {"pos": [10, 20], "size": [200, 80]},
                   "components": [{"type": "Button", "onClick": [{"target": "@:Widget", "method": "HitWith", "arg": 7}]}]}]}
  ]
})";

TEST(TemplateTest, FillsFieldsAndResolvesReferencesFromTheRoot) {
  Scene scene;
  const GameObject* tpl = RegisterTemplate("Test/Good", kGood);
  ASSERT_NE(tpl, nullptr);
  auto* w = tpl->GetComponent<Widget>();
  EXPECT_EQ(w->count, 3);
  EXPECT_FLOAT_EQ(w->speed, 1.5f);
  EXPECT_EQ(w->title, "标题");
  EXPECT_EQ(w->steps, (std::vector<int>{1, 2, 3}));
  // The last two hex digits of "#FF000080" are the alpha: 0x80 is 128, and 128 / 255 is about
  // 0.502.
  EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(w->target.get(), tpl->Find("Panel/Ok"));
  EXPECT_EQ(w->peer.get(), tpl->Find("Panel")->GetComponent<Widget>());
  ASSERT_EQ(w->items.size(), 2u);
  EXPECT_EQ(tpl->Find("Panel/Ok")->anchoredPosition(), (Vec2{10, 20}));
  EXPECT_FALSE(tpl->Find("Panel")->activeSelf());
}

TEST(TemplateTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  Scene scene;
  // Two copies are made in a row, one from the template and one from the live object, because the
  // outer reference has to be set on a live object before there is anything for the second copy to
  // keep.
  const GameObject* tpl = RegisterTemplate("Test/Good", kGood);
  GameObject* outsider = scene.CreateObject("Outsider");
  GameObject* live = Instantiate(tpl);
  // The outsider is not below live, so the copy has no counterpart to remap it to and must keep
  // the same pointer.
  live->GetComponent<Widget>()->outside = outsider;
  GameObject* copy = Instantiate(live);
  auto* w = copy->GetComponent<Widget>();
  EXPECT_EQ(w->target.get(), copy->Find("Panel/Ok"));
  EXPECT_EQ(w->peer.get(), copy->Find("Panel")->GetComponent<Widget>());
  // References inside a list are remapped like single ones; items[1] was written as "@Panel/Ok".
  EXPECT_EQ(w->items[1].get(), copy->Find("Panel/Ok"));
  EXPECT_EQ(w->outside.get(), outsider);
  // The click list of the copy calls the copy.
  copy->Find("Panel")->SetActive(true);
  // The button's call was written as "@:Widget" with HitWith and 7. After two rounds of cloning it
  // must reach the copy's root Widget once, with clicks going from 0 to 1 and lastArg to 7.
  copy->Find("Panel/Ok")->GetComponent<Button>()->Click();
  EXPECT_EQ(w->clicks, 1);
  EXPECT_EQ(w->lastArg, 7);
  // If the call list still pointed at the source of the copy, this count would be 1 instead.
  EXPECT_EQ(live->GetComponent<Widget>()->clicks, 0);
}

TEST(TemplateTest, BadTemplatesFailWithOneLineNamingFileObjectAndField) {
  // The expect text is a part of the logged error, not the whole line. A null expect marks a
  // template that must build: there "peer" is a bare "@", which names the root object and finds
  // the Widget on it.
  struct Case { const char* json; const char* expect; };
  const Case cases[] = {
      {R"({"name": "R", "components": [{"type": "Nope"}]})", "template Test/Bad: object R: unknown component type Nope"},
      {R"({"name": "R", "children": [{"name": "C", "components": [{"type": "Widget", "colour": 1}]}]})",
       "object R/C, component Widget, field colour: unknown field"},
      {R"({"name": "R", "components": [{"type": "Widget", "count": "three"}]})", "field count: expected an integer"},
      {R"({"name": "R", "components": [{"type": "Widget", "target": "@Missing"}]})",
       "field target: reference @Missing finds nothing"},
      {R"({"name": "R", "components": [{"type": "Widget", "peer": "@"}], "children": []})", nullptr},
      {R"({"name": "R", )", "template Test/Bad: not valid JSON"},
      {R"({"name": "R", "rect": {"anchor": "sideways"}})", "unknown rect.anchor"},
      // A nameless object is "GameObject" in the path of what is wrong with it or below it.
      {R"({"children": [{"name": "C", "components": [{"type": "Nope"}]}]})", "object GameObject/C: unknown component type Nope"},
      {R"({"name": "R", "children": [{"children": [{"name": "C", "active": 1}]}]})",
       "object R/GameObject/C: \"active\" must be true or false"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    // The errors are expected, so they are kept off stderr for this one call. Output is switched
    // on again before any check, so the continue below cannot leave it off.
    SetLogToStderr(false);
    const GameObject* tpl = RegisterTemplate("Test/Bad", c.json);
    SetLogToStderr(true);
    if (!c.expect) {
      EXPECT_NE(tpl, nullptr) << c.json;
      continue;
    }
    EXPECT_EQ(tpl, nullptr) << c.json;
    // One mistake must give one error line; a second message from an outer level would fail here
    // even if the right text was also logged.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(c.expect)) << log.Text();
  }
}

// Parts to include live in a scratch resource folder for the length of a test.
class IncludeTest : public testing::Test {
 protected:
  // The order matters: the old root is saved before it is replaced, and the parts are on disk
  // before SetRoot makes the folder current.
  void SetUp() override {
    oldRoot_ = resources::Root();
    // The process id keeps test processes that run at the same time from writing into, or
    // deleting, each other's folder.
    root_ = std::filesystem::temp_directory_path() / ("mv_template_test_" + std::to_string(TestProcessId()));
    std::filesystem::create_directories(root_ / "Parts");
    // Most include cases start from this part. Its child Ok carries a Gadget rather than a Widget,
    // so an override addressed to "Ok:Widget" has to be matched through the base type.
    Write("Row", R"({"name": "Row", "rect": {"size": [300, 80]}, "components": [{"type": "Widget", "count": 1}],
                     "children": [{"name": "Ok", "rect": {"pos": [10, 0], "size": [100, 50]},
                                   "components": [{"type": "Gadget", "title": "ok"}, {"type": "Button"}]}]})");
    // Includes Row under another name, which gives the tests an include inside an include: from
    // outside, Row's child is Top/Ok.
    Write("Panel", R"({"name": "Panel", "children": [{"include": "Parts/Row", "name": "Top"}]})");
    // A part that wires its own children, and one that includes it below its root.
    Write("Wired", R"({"name": "Wired", "components": [{"type": "Widget", "target": "@Ok", "peer": "@Ok:Gadget",
                       "items": ["@", "@/Ok"]}],
                       "children": [{"name": "Ok", "components": [{"type": "Gadget"},
                                     {"type": "Button", "onClick": [{"method": "Hit"}, {"target": "@Ok", "method": "Hit"}]}]}]})");
    // Uses the same part twice. The first copy is renamed Slot and lies below Box; the second
    // gives no name and keeps Wired, the name of the part's root.
    Write("Shelf", R"({"name": "Shelf", "components": [{"type": "Widget", "target": "@Box/Slot/Ok"}],
                       "children": [{"name": "Box", "children": [{"include": "Parts/Wired", "name": "Slot"}]},
                                    {"include": "Parts/Wired", "set": {":Widget.outside": "@Box"}}]})");
    // The two parts include each other, so expansion would never end without a check on the chain
    // of includes.
    Write("CycleA", R"({"name": "A", "children": [{"include": "Parts/CycleB"}]})");
    Write("CycleB", R"({"name": "B", "children": [{"include": "Parts/CycleA"}]})");
    // Writes Deep0 to Deep8, each a bare include of the next one: for i = 0 the text is
    // {"include": "Parts/Deep1"}. Deep9 ends the chain, so a failure comes from the depth alone
    // and not from a missing file.
    for (int i = 0; i < 9; ++i) Write("Deep" + std::to_string(i), R"({"include": "Parts/Deep)" + std::to_string(i + 1) + "\"}");
    Write("Deep9", R"({"name": "End"})");
    Write("Broken", R"({"name": )");
    resources::SetRoot(root_);
  }
  void TearDown() override {
    // The root goes back first, so it never names a folder that has already been removed.
    resources::SetRoot(oldRoot_);
    std::filesystem::remove_all(root_);
  }
  // The stream is a temporary, so it is closed and its text flushed by the end of the statement; a
  // read on the next line sees the whole file.
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "Parts" / (name + ".json")) << text; }
  std::filesystem::path root_, oldRoot_;
};

// Only the expanded JSON is checked here, without building objects, so each override can be looked
// up by its place in the text.
TEST_F(IncludeTest, IncludesResolveWithTheirOverrides) {
  struct Case { const char* json; std::vector<std::pair<const char*, const char*>> expect; };  // JSON pointer → value
  const Case cases[] = {
      // A descendant's component field, found through a derived type; the rest stays.
      {R"({"include": "Parts/Row", "set": {"Ok:Widget.title": "yes"}})",
       {{"/children/0/components/0/title", R"("yes")"}, {"/children/0/components/0/type", R"("Gadget")"}}},
      // The node's own component ("" path), name and rect keys one by one.
      {R"({"include": "Parts/Row", "name": "Mine", "rect": {"pos": [5, 5]}, "set": {":Widget.count": 5}})",
       {{"/name", R"("Mine")"}, {"/rect", R"({"size": [300, 80], "pos": [5, 5]})"}, {"/components/0/count", "5"}}},
      // A descendant's rect key and active.
      {R"({"include": "Parts/Row", "set": {"Ok.rect.pos": [1, 2], "Ok.active": false}})",
       {{"/children/0/rect", R"({"pos": [1, 2], "size": [100, 50]})"}, {"/children/0/active", "false"}}},
      // Added children and components; "set" reaches into an added, itself included, child.
      {R"({"include": "Parts/Row", "components": [{"type": "Button"}],
           "children": [{"name": "Extra"}, {"include": "Parts/Row", "name": "Inner"}], "set": {"Inner/Ok:Gadget.count": 9}})",
       {{"/components/1/type", R"("Button")"}, {"/children/1/name", R"("Extra")"}, {"/children/2/children/0/components/0/count", "9"}}},
      // An include inside an included template, reached through it; includes under plain nodes.
      {R"({"include": "Parts/Panel", "set": {"Top/Ok.rect.size": [1, 1]}})",
       {{"/children/0/name", R"("Top")"}, {"/children/0/children/0/rect/size", "[1, 1]"}, {"/children/0/include", "null"}}},
      {R"({"name": "R", "children": [{"name": "S", "children": [{"include": "Parts/Row"}]}]})",
       {{"/children/0/children/0/children/0/name", R"("Ok")"}}},
  };
  for (const Case& c : cases) {
    std::string error;
    nlohmann::json out = ExpandTemplate(nlohmann::json::parse(c.json), "Test/Include", error);
    ASSERT_EQ(error, "") << c.json;
    // A pointer that leads nowhere yields a JSON null. An expected "null" therefore says that a
    // key is gone, as with the "include" key of an expanded child. Values are compared as parsed
    // JSON, so the order of the keys in a rect does not matter.
    for (const auto& [pointer, value] : c.expect)
      EXPECT_EQ(out.value(nlohmann::json::json_pointer(pointer), nlohmann::json()), nlohmann::json::parse(value))
          << c.json << " at " << pointer;
  }
}

TEST_F(IncludeTest, ReferencesInOverridesResolveFromTheIncludingRoot) {
  Scene scene;
  // Both references start at R and name the include by its new name Top. The one inside "set"
  // lands on a component within Row, yet "@Top:Widget" would find nothing if it were counted from
  // Row's own root.
  const GameObject* tpl = RegisterTemplate("Test/Refs", R"({"name": "R", "components": [{"type": "Widget", "target": "@Top/Ok"}],
      "children": [{"include": "Parts/Row", "name": "Top", "set": {"Ok:Widget.peer": "@Top:Widget"}}]})");
  ASSERT_NE(tpl, nullptr);
  EXPECT_EQ(tpl->GetComponent<Widget>()->target.get(), tpl->Find("Top/Ok"));
  EXPECT_EQ(tpl->Find("Top/Ok")->GetComponent<Gadget>()->peer.get(), tpl->Find("Top")->GetComponent<Widget>());
  // Giving the include a new name leaves the rest of the part alone, here the size from Row's
  // root.
  EXPECT_EQ(tpl->Find("Top")->sizeDelta(), (Vec2{300, 80}));
}

// Each reference counts from the root of the file it is written in, however deep that file is
// included: in a part from the part's root, in the including file (its "set" too) from that
// file's root.
TEST_F(IncludeTest, ReferencesResolveFromTheRootOfTheFileTheyAreWrittenIn) {
  Scene scene;
  // Brings in the part Wired four times at different depths: twice through Shelf, once as Other
  // and once as Under below a nameless object. All four copies contain the text "@Ok", so a lookup
  // from the root of the whole tree could not give each copy its own child.
  const GameObject* tpl = RegisterTemplate("Test/Wired", R"({"name": "R", "components": [{"type": "Widget", "target": "@Deep/Shelf/Wired/Ok"}],
      "children": [{"name": "Deep", "children": [{"include": "Parts/Shelf", "set": {"Wired:Widget.peer": "@Other:Widget"}}]},
                   {"include": "Parts/Wired", "name": "Other"},
                   {"children": [{"include": "Parts/Wired", "name": "Under"}]}]})");
  ASSERT_NE(tpl, nullptr);
  const GameObject* shelf = tpl->Find("Deep/Shelf");
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(tpl->GetComponent<Widget>()->target.get(), shelf->Find("Wired/Ok"));
  EXPECT_EQ(shelf->GetComponent<Widget>()->target.get(), shelf->Find("Box/Slot/Ok"));
  // A nameless object is "GameObject" on the way to a part below it.
  for (const char* path : {"Deep/Shelf/Box/Slot", "Deep/Shelf/Wired", "Other", "GameObject/Under"}) {
    const GameObject* part = tpl->Find(path);
    ASSERT_NE(part, nullptr) << path;
    const auto* w = part->GetComponent<Widget>();
    EXPECT_EQ(w->target.get(), part->Find("Ok")) << path;
    // R's "set" points this copy's peer at Other, so the part's own "@Ok:Gadget" no longer applies
    // to it; that value is checked after the loop.
    if (std::string(path) != "Deep/Shelf/Wired") {
      EXPECT_EQ(w->peer.get(), part->Find("Ok")->GetComponent<Gadget>()) << path;
    }
    ASSERT_EQ(w->items.size(), 2u);
    // A bare "@" in the part is the part's root, and "@/Ok" means the same as "@Ok".
    EXPECT_EQ(w->items[0].get(), part) << path;
    EXPECT_EQ(w->items[1].get(), part->Find("Ok")) << path;
  }
  // Written in Shelf's and in R's text: from those roots.
  EXPECT_EQ(tpl->Find("Deep/Shelf/Wired")->GetComponent<Widget>()->outside.get(), shelf->Find("Box"));
  EXPECT_EQ(tpl->Find("Deep/Shelf/Wired")->GetComponent<Widget>()->peer.get(), tpl->Find("Other")->GetComponent<Widget>());
  // A call without a target goes to the root of the part that wrote it.
  GameObject* live = Instantiate(tpl);
  // The button holds two calls of Hit: one without a target and one to "@Ok". One click must
  // therefore raise the count by one on Other and by one on Other/Ok.
  live->Find("Other/Ok")->GetComponent<Button>()->Click();
  EXPECT_EQ(live->Find("Other")->GetComponent<Widget>()->clicks, 1);
  EXPECT_EQ(live->Find("Other/Ok")->GetComponent<Gadget>()->clicks, 1);
  // R has a Widget too, so a call sent to the root of the whole tree would not fail but would be
  // counted here.
  EXPECT_EQ(live->GetComponent<Widget>()->clicks, 0);
}

// A single reference the template leaves out finds the descendant named after the field; one
// it gives, a list, and a name without a fitting component stay as written.
TEST(TemplateTest, ReferencesLeftOutBindToTheDescendantOfTheirName) {
  Scene scene;
  // The children of Box are named after the fields, one for each rule. "outside" is given as null,
  // which counts as given and so stays empty although Box/outside exists; "items" is a list and
  // stays empty although Box/items exists.
  const GameObject* tpl = RegisterTemplate("Test/Named", R"({"name": "R", "components": [{"type": "Widget", "outside": null}],
      "children": [{"name": "Box", "children": [{"name": "target"}, {"name": "peer"}, {"name": "items"}, {"name": "outside"}]},
                   {"name": "Inner", "components": [{"type": "Widget"}], "children": [{"name": "peer", "components": [{"type": "Gadget"}]}]}]})");
  ASSERT_NE(tpl, nullptr);
  const auto* w = tpl->GetComponent<Widget>();
  EXPECT_EQ(w->target.get(), tpl->Find("Box/target"));
  EXPECT_EQ(w->peer.get(), nullptr) << "Box/peer has no Widget; the search does not go on to Inner/peer";
  EXPECT_TRUE(w->items.empty());
  EXPECT_EQ(w->outside.get(), nullptr);
  const auto* inner = tpl->Find("Inner")->GetComponent<Widget>();
  // The field is a reference to a Widget, and the Gadget on Inner/peer fits because it derives
  // from Widget.
  EXPECT_EQ(inner->peer.get(), tpl->Find("Inner/peer")->GetComponent<Gadget>());
  // Box/target has the right name but lies beside Inner, not below it.
  EXPECT_EQ(inner->target.get(), nullptr) << "only descendants are searched";
  // A clone's binding points into the clone.
  GameObject* live = Instantiate(tpl);
  EXPECT_EQ(live->GetComponent<Widget>()->target.get(), live->Find("Box/target"));
}

// In the first case the index runs from 9 to 11 and {i:2} pads it to two digits: c09, c10, c11.
// The step is multiplied by the copy's position from 0, not by the index, so the third copy's pos
// is [1 + 2 * 5, 2 - 2 * 1] = [11, 0]. A null at /children/3 shows that there are exactly three. A
// bare count starts the index at 0, and {ij}, {i:0} and {i:12} are left as plain text.
TEST_F(IncludeTest, RepeatMakesIndexedCopies) {
  struct Case { const char* json; std::vector<std::pair<const char*, const char*>> expect; };  // JSON pointer → value
  const Case cases[] = {
      // Names and strings take the index; step moves each copy on from the first.
      {R"({"name": "R", "children": [{"name": "c{i:2}", "repeat": {"count": 3, "from": 9, "step": {"pos": [5, -1], "rotation": 10}},
           "rect": {"pos": [1, 2], "rotation": 0}, "components": [{"type": "Widget", "title": "no. {i}", "target": "@c{i:2}"}]}]})",
       {{"/children/0/name", R"("c09")"}, {"/children/2/name", R"("c11")"}, {"/children/2/rect/pos", "[11, 0]"},
        {"/children/1/rect/rotation", "10"}, {"/children/1/components/0/title", R"("no. 10")"},
        {"/children/2/components/0/target", R"("@c11")"}, {"/children/3", "null"}}},
      // A repeated include with one value per copy; a bare count; what is no index stays.
      {R"({"name": "R", "children": [{"include": "Parts/Row", "name": "Row{i}", "repeat": {"count": 2, "each": {"Ok:Widget.count": [4, 8]}}},
                                      {"name": "{i}{ij}{i:0}{i:12}", "repeat": 2}]})",
       {{"/children/1/name", R"("Row1")"}, {"/children/0/children/0/components/0/count", "4"},
        {"/children/1/children/0/components/0/count", "8"}, {"/children/1/children/0/components/0/title", R"("ok")"},
        {"/children/3/name", R"("1{ij}{i:0}{i:12}")"}, {"/children/0/repeat", "null"}}},
      // Children added to an include repeat too; a repeat within a repeat counts its own copies.
      {R"({"include": "Parts/Row", "children": [{"name": "x{i}", "repeat": 2}]})", {{"/children/2/name", R"("x1")"}}},
      {R"({"name": "R", "children": [{"name": "a{i}", "repeat": {"count": 2, "from": 5}, "children": [{"name": "b{i}", "repeat": 3}]}]})",
       {{"/children/1/name", R"("a6")"}, {"/children/1/children/2/name", R"("b2")"}}},
  };
  for (const Case& c : cases) {
    std::string error;
    nlohmann::json out = ExpandTemplate(nlohmann::json::parse(c.json), "Test/Repeat", error);
    ASSERT_EQ(error, "") << c.json;
    for (const auto& [pointer, value] : c.expect)
      EXPECT_EQ(out.value(nlohmann::json::json_pointer(pointer), nlohmann::json()), nlohmann::json::parse(value))
          << c.json << " at " << pointer;
  }
}

// Each object's path, flags, rect and Widget fields (references as the paths they point at).
std::string Describe(const GameObject& o) {
  // References are written as paths rather than addresses, so two separately built trees give the
  // same text when they have the same shape.
  std::ostringstream out;
  auto pathOf = [](const GameObject* p) { return p ? p->Path() : std::string("-"); };
  out << o.Path() << (o.activeSelf() ? "" : " hidden") << " pos " << o.anchoredPosition().x << "," << o.anchoredPosition().y
      << " size " << o.sizeDelta().x << "," << o.sizeDelta().y << " turn " << o.localEulerAngles().z << " anchors "
      << o.anchorMin().x << "," << o.anchorMin().y << "," << o.anchorMax().x << "," << o.anchorMax().y;
  for (const auto& c : o.components()) {
    out << " [" << c->Type().name;
    // The cast also succeeds for a Gadget, so its inherited fields are described as well, after
    // its own type name.
    if (const auto* w = dynamic_cast<const Widget*>(c.get()))
      out << " " << w->count << " " << w->title << " target " << pathOf(w->target.get()) << " peer "
          << (w->peer ? pathOf(w->peer->gameObject()) : "-") << " items " << w->items.size();
    out << "]";
  }
  out << "\n";
  // Children follow their parent in list order, so a difference in the order of siblings changes
  // the text too.
  for (const GameObject* child : o.children()) out << Describe(*child);
  return out.str();
}

// Plain objects are built as they are read and only what an include, a "set" or a repeat
// changes passes through expanded text: the tree is the one its fully expanded text describes.
TEST_F(IncludeTest, BuildingFromTheTextGivesTheTreeOfItsExpansion) {
  // Mixes what can meet in one file: a repeated include with steps and values per copy, an
  // inactive plain object, a "set" on an object that is no include, a part with nested parts, and
  // a repeat below a nameless object.
  const char* text = R"({"name": "R", "components": [{"type": "Widget", "target": "@Rows/Row1/Ok", "peer": "@Set/Inner:Widget"}],
      "children": [
        {"name": "Rows", "rect": {"anchor": "top", "pos": [0, -10]}, "children": [
          {"include": "Parts/Row", "name": "Row{i}", "repeat": {"count": 3, "step": {"size": [0, 20]}, "each": {"Ok:Widget.title": ["a", "b", "c"]}}},
          {"name": "Plain", "active": false, "components": [{"type": "Widget", "count": 4, "target": "@Rows/Row0"}]}]},
        {"name": "Set", "set": {"Inner:Widget.count": 7, "Inner.rect.pos": [3, 4]}, "children": [
          {"name": "Inner", "components": [{"type": "Widget", "title": "in"}]}]},
        {"name": "Shelves", "children": [{"include": "Parts/Shelf"}]},
        {"children": [{"name": "s{i}", "repeat": 2, "rect": {"rotation": 5}}]}]})";
  std::string error;
  nlohmann::json expanded = ExpandTemplate(nlohmann::json::parse(text), "Test/Direct", error);
  ASSERT_EQ(error, "");
  const GameObject* direct = RegisterTemplate("Test/Direct", text);
  // Takes the second route to the same tree: the expansion is built as if someone had written it
  // out by hand, under the same template name.
  std::unique_ptr<GameObject> fromExpansion = BuildTemplate(expanded, "Test/Direct", error);
  ASSERT_NE(direct, nullptr);
  ASSERT_NE(fromExpansion, nullptr) << error;
  EXPECT_EQ(Describe(*direct), Describe(*fromExpansion));
  // Checked on its own because two equal descriptions could both be wrong: Row's height is 80 and
  // the third copy adds 2 * 20, which gives 120.
  EXPECT_EQ(direct->Find("Rows/Row2")->sizeDelta(), (Vec2{300, 120}));
  EXPECT_EQ(direct->Find("Set/Inner")->GetComponent<Widget>()->count, 7);
}

// An included template is read once per resource folder; setting the folder reads it again.
TEST_F(IncludeTest, IncludedTextIsKeptUntilTheFolderIsSetAgain) {
  // Expands the include afresh on each call, so a changed name can come only from the part's text
  // being read again.
  auto rowName = [] {
    std::string error;
    return ExpandTemplate(nlohmann::json::parse(R"({"include": "Parts/Row"})"), "Test/Kept", error)["name"];
  };
  EXPECT_EQ(rowName(), "Row");
  Write("Row", R"({"name": "Changed"})");
  // The file on disk already says Changed; the old name shows that the text read first is still in
  // use.
  EXPECT_EQ(rowName(), "Row");
  // Setting the same folder again is enough to drop the kept text; the path does not have to
  // differ.
  resources::SetRoot(root_);
  EXPECT_EQ(rowName(), "Changed");
}

TEST_F(IncludeTest, BadIncludesFailWithOneLineNamingFileObjectAndField) {
  struct Case { const char* json; const char* expect; };
  // Objects nested n deep, each level an object and its list of children.
  auto nested = [](int n) {
    std::string text;
    for (int i = 0; i < n; ++i) text += R"({"name": "D", "children": [)";
    text += R"({"name": "leaf"})";
    for (int i = 0; i < n; ++i) text += "]}";
    return text;
  };
  // 80 levels make 161 levels of JSON, which pass the parser's limit of 200 and then break the
  // limit of 64 objects. 5000 levels make 10001 and are refused by the parser.
  const std::string tooDeep = nested(80), tooDeepForJson = nested(5000);
  // Lists and objects nested far past the limit, closed or not: refused while parsing.
  const std::string deepLists = std::string(200000, '['), deepObjects = [] {
    std::string text;
    for (int i = 0; i < 100000; ++i) text += R"({"a":)";
    return text + "1" + std::string(100000, '}');
  }();
  // The root and its 10001 children are over the limit of 10000 objects without any include or
  // repeat. The comma goes before every child but the first.
  std::string wide = R"({"name": "R", "children": [)";
  for (int i = 0; i < 10001; ++i) wide += std::string(i ? "," : "") + R"({"name": "C"})";
  wide += "]}";
  // Several cases sit just past a limit. Deep0 to Deep7 are the eight includes allowed, so the
  // error comes at Deep8. A count of 1001 is one too many. In the last case both counts of 1000
  // are allowed by themselves, but together they ask for a million objects. The table holds
  // pointers into the strings above, which must outlive it.
  const Case cases[] = {
      {tooDeep.c_str(), "objects nested deeper than 64"},
      {tooDeepForJson.c_str(), "template Test/Bad: nested deeper than 200 levels"},
      {deepLists.c_str(), "template Test/Bad: nested deeper than 200 levels"},
      {deepObjects.c_str(), "template Test/Bad: nested deeper than 200 levels"},
      {wide.c_str(), "template Test/Bad: object R/C: more than 10000 objects once includes and repeats are expanded"},
      {R"({"name": "R", "children": [{"include": "Parts/Row", "set": {"Okk/Deeper.rect.pos": [0, 0]}}]})",
       R"(template Test/Bad: object R/Row, set "Okk/Deeper.rect.pos": no object Okk)"},
      {R"({"include": "Parts/Row", "set": {"Ok:Label.text": "x"}})", R"(object Row, set "Ok:Label.text": no component Label)"},
      {R"({"include": "Parts/Row", "set": {"Ok:Widget.colour": 1}})",
       R"(object Row, set "Ok:Widget.colour": component Widget has no field colour)"},
      {R"({"include": "Parts/Row", "set": {"Ok.rect.width": 1}})", R"(set "Ok.rect.width": unknown key rect.width)"},
      {R"({"include": "Parts/Row", "set": {"Ok": 1}})", R"(set "Ok": expected path:Component.field, path.rect.key or path.active)"},
      // A wrong value is found where it lands.
      {R"({"include": "Parts/Row", "set": {"Ok:Widget.count": "three"}})",
       "object Row/Ok, component Gadget, field count: expected an integer"},
      {R"({"name": "R", "children": [{"include": "Parts/Nope", "name": "X"}]})",
       "template Test/Bad: object R/X: included template Parts/Nope is missing"},
      {R"({"include": "Parts/Broken"})", "object (root): included template Parts/Broken is not valid JSON"},
      {R"({"include": "Parts/Row", "components": [{"type": "Widget"}]})", "the included object already has a Widget; change it with \"set\""},
      {R"({"include": "Parts/CycleA"})", "object A/B (in Parts/CycleB): include cycle Parts/CycleA -> Parts/CycleB -> Parts/CycleA"},
      {R"({"include": "Parts/Deep0"})", "(in Parts/Deep7): includes nested deeper than 8 at Parts/Deep8"},
      // Repeats.
      {R"({"name": "R", "repeat": 2})", R"(object R: "repeat" belongs to an object in a list of children)"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": 0}]})", "object R/C, repeat: needs a count from 1 to 1000"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": {"count": 1001}}]})", "repeat: needs a count from 1 to 1000"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": {"from": 1}}]})", "repeat: needs a count from 1 to 1000"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": {"count": 2, "times": 3}}]})",
       R"(repeat: unknown key "times" (count, from, step or each))"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": {"count": 2, "step": {"pivot": [1, 1]}}}]})",
       "step of unknown key rect.pivot (pos, size, rotation or scale)"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": {"count": 2, "step": {"pos": "right"}}}]})",
       "step of rect.pos must be a number or [x, y]"},
      {R"({"name": "R", "children": [{"name": "C", "repeat": {"count": 2, "step": {"pos": [1, 0]}}}]})",
       "object R/C, repeat: step of rect.pos needs the object's own rect.pos"},
      {R"({"name": "R", "children": [{"name": "C", "rect": {"pos": [0, 0, 0]}, "repeat": {"count": 2, "step": {"pos": [1, 0]}}}]})",
       "step of rect.pos does not fit its value"},
      {R"({"name": "R", "children": [{"include": "Parts/Row", "repeat": {"count": 2, "each": {"Ok:Widget.count": [1]}}}]})",
       R"(each "Ok:Widget.count" needs a list of 2 values)"},
      {R"({"name": "R", "children": [{"include": "Parts/Row", "repeat": {"count": 2, "each": {"Nope:Widget.count": [1, 2]}}}]})",
       R"(object R/Row, set "Nope:Widget.count": no object Nope)"},
      {R"({"name": "R", "children": [{"name": "A{i}", "repeat": 1000, "children": [{"name": "B{i}", "repeat": 1000}]}]})",
       "more than 10000 objects once includes and repeats are expanded"},
  };
  for (const Case& c : cases) {
    LogCapture log;
    SetLogToStderr(false);
    const GameObject* tpl = RegisterTemplate("Test/Bad", c.json);
    SetLogToStderr(true);
    EXPECT_EQ(tpl, nullptr) << c.json;
    // Holds for nested failures too: an error deep inside a chain of includes is reported once,
    // not again by each file on the way out.
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(c.expect)) << log.Text();
  }
}

// The level parts build on their own, as every level that includes them needs.
TEST(TemplateTest, EveryLevelPartLoads) {
  // Reads the real resource folder, so it relies on the include tests having put the root back.
  int parts = 0;
  for (const auto& entry : std::filesystem::directory_iterator(resources::Root() / "Level/Parts")) {
    // A new capture for each part keeps a failure message to that part's own log.
    LogCapture log;
    // Template names are written without the .json extension, so the stem of the file name is
    // used.
    std::string path = "Level/Parts/" + entry.path().stem().string();
    EXPECT_NE(LoadTemplate(path), nullptr) << path << ": " << log.Text();
    ++parts;
  }
  // Without a lower bound, an empty folder would pass, because the loop would check nothing.
  EXPECT_GE(parts, 5);
}

}  // namespace
}  // namespace mv
