// template_test.cpp: building trees from JSON templates, references, and the errors of bad ones
#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/reflect.h"
#include "engine/core/scene.h"
#include "engine/resources/template.h"
#include "engine/ui/button.h"

namespace mv {
namespace {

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
  Ref<GameObject> outside;
  int clicks = 0;
  int lastArg = 0;
  void Hit() { ++clicks; }
  void HitWith(int v) { lastArg = v; ++clicks; }
};

MV_COMPONENT(Widget, Component) {
  r.Field("count", &Widget::count).Field("speed", &Widget::speed).Field("title", &Widget::title)
      .Field("steps", &Widget::steps).Field("tint", &Widget::tint).Field("offset", &Widget::offset)
      .Field("target", &Widget::target).Field("peer", &Widget::peer).Field("items", &Widget::items)
      .Field("outside", &Widget::outside)
      .Method("Hit", &Widget::Hit).Method("HitWith", &Widget::HitWith);
}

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
  EXPECT_NEAR(w->tint.a, 128 / 255.0f, 1e-6);
  EXPECT_EQ(w->target.get(), tpl->Find("Panel/Ok"));
  EXPECT_EQ(w->peer.get(), tpl->Find("Panel")->GetComponent<Widget>());
  ASSERT_EQ(w->items.size(), 2u);
  EXPECT_EQ(tpl->Find("Panel/Ok")->anchoredPosition(), (Vec2{10, 20}));
  EXPECT_FALSE(tpl->Find("Panel")->activeSelf());
}

TEST(TemplateTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  Scene scene;
  const GameObject* tpl = RegisterTemplate("Test/Good", kGood);
  GameObject* outsider = scene.CreateObject("Outsider");
  GameObject* live = Instantiate(tpl);
  live->GetComponent<Widget>()->outside = outsider;
  GameObject* copy = Instantiate(live);
  auto* w = copy->GetComponent<Widget>();
  EXPECT_EQ(w->target.get(), copy->Find("Panel/Ok"));
  EXPECT_EQ(w->peer.get(), copy->Find("Panel")->GetComponent<Widget>());
  EXPECT_EQ(w->items[1].get(), copy->Find("Panel/Ok"));
  EXPECT_EQ(w->outside.get(), outsider);
  // The click list of the copy calls the copy.
  copy->Find("Panel")->SetActive(true);
  copy->Find("Panel/Ok")->GetComponent<Button>()->Click();
  EXPECT_EQ(w->clicks, 1);
  EXPECT_EQ(w->lastArg, 7);
  EXPECT_EQ(live->GetComponent<Widget>()->clicks, 0);
}

TEST(TemplateTest, BadTemplatesFailWithOneLineNamingFileObjectAndField) {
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
  };
  for (const Case& c : cases) {
    LogCapture log;
    SetLogToStderr(false);
    const GameObject* tpl = RegisterTemplate("Test/Bad", c.json);
    SetLogToStderr(true);
    if (!c.expect) {
      EXPECT_NE(tpl, nullptr) << c.json;
      continue;
    }
    EXPECT_EQ(tpl, nullptr) << c.json;
    EXPECT_EQ(log.Count(LogLevel::Error), 1) << log.Text();
    EXPECT_TRUE(log.Contains(c.expect)) << log.Text();
  }
}

}  // namespace
}  // namespace mv
