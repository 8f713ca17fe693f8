// layout_group_test.cpp: vertical, horizontal and grid placement, and fitting rects to content
#include "engine/ui/layout_group.h"

#include <gtest/gtest.h>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/render/text_metrics.h"
#include "engine/resources/template.h"
#include "engine/ui/content_size_fitter.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "tests/engine/ui/ui_test_util.h"
#include "tests/param_name.h"

namespace mv {
namespace {

// A child's top-left corner measured from its parent's top-left, y down.
Vec2 TopLeft(const GameObject* child) {
  const GameObject* p = child->parent();
  Vec2 lp = child->localPosition().xy(), s = child->rectSize(), ps = p->rectSize();
  Vec2 pv = child->pivot(), ppv = p->pivot();
  // The local position runs from the parent's pivot to the child's, y up, so both pivots have to
  // be taken out. A 100×50 child at (-90, 145) in a 300×400 parent, both with centred pivots,
  // gives x = -90 - 50 + 150 = 10 and y = 200 - (145 + 25) = 30.
  return {lp.x - pv.x * s.x + ppv.x * ps.x, (1 - ppv.y) * ps.y - (lp.y + (1 - pv.y) * s.y)};
}

enum class Kind { Vertical, Horizontal, Grid };

struct LayoutCase {
  const char* name;
  Kind kind;
  Vec2 groupSize;
  // In the cases below 0 is upper-left, 4 the centre and 8 lower-right.
  int alignment;
  std::vector<Vec2> expected;  // top-left of each child
  std::vector<Vec2> sizes = {};  // expected sizes when the group sets them
  bool controlCross = false;
};

// Padding [10 left, 20 right, 30 top, 40 bottom]; spacing 5 (grid: 10 × 5); children
// 100×50, 80×60, 120×40 (grid: seven cells of 100×80 in three columns).
const LayoutCase kLayouts[] = {
    {"vertical upper-left", Kind::Vertical, {300, 400}, 0, {{10, 30}, {10, 85}, {10, 150}}},
    {"vertical middle-centre", Kind::Vertical, {300, 400}, 4, {{95, 115}, {105, 170}, {85, 235}}},
    {"vertical, width controlled and expanded", Kind::Vertical, {300, 400}, 0, {{10, 30}, {10, 85}, {10, 150}},
     {{270, 50}, {270, 60}, {270, 40}}, true},
    {"horizontal upper-left", Kind::Horizontal, {400, 200}, 0, {{10, 30}, {115, 30}, {200, 30}}},
    {"horizontal lower-right", Kind::Horizontal, {400, 200}, 8, {{70, 110}, {175, 100}, {260, 120}}},
    {"grid upper-left", Kind::Grid, {400, 400}, 0,
     {{10, 30}, {120, 30}, {230, 30}, {10, 115}, {120, 115}, {230, 115}, {10, 200}}},
    {"grid middle-centre", Kind::Grid, {400, 400}, 4,
     {{35, 70}, {145, 70}, {255, 70}, {35, 155}, {145, 155}, {255, 155}, {35, 240}}},
};

class LayoutPlacementTest : public testing_ui::UiTest, public ::testing::WithParamInterface<LayoutCase> {};

// Alignment places the content as a block inside the padding. For vertical middle-centre the
// children take 50 + 60 + 40 plus two gaps of 5, 160 in all, of the 330 left between the paddings,
// so the first top is 30 + (330 - 160) / 2 = 115. Across the axis each child is centred on its
// own: the first has x = 10 + (270 - 100) / 2 = 95. In the grid the lone seventh cell keeps to the
// first column rather than being centred in its row.
TEST_P(LayoutPlacementTest, PlacesChildrenWithPaddingSpacingAndAlignment) {
  const LayoutCase& c = GetParam();
  GameObject* group = Box("Group", nullptr, {0, 0}, c.groupSize, false);
  LayoutGroup* g = nullptr;
  std::vector<Vec2> sizes = {{100, 50}, {80, 60}, {120, 40}};
  if (c.kind == Kind::Grid) {
    auto* grid = group->AddComponent<GridLayoutGroup>();
    grid->cellSize = {100, 80};
    grid->spacing = {10, 5};
    grid->constraint = GridLayoutGroup::FixedColumnCount;
    grid->constraintCount = 3;
    // The children start at 30×30, unlike the cell, so the size check below passes only if the
    // group resizes them. Seven children in three columns also leave the last row part filled.
    sizes.assign(7, {30, 30});
    g = grid;
  } else {
    HorizontalOrVerticalLayoutGroup* s = nullptr;
    if (c.kind == Kind::Vertical) s = group->AddComponent<VerticalLayoutGroup>();
    else s = group->AddComponent<HorizontalLayoutGroup>();
    s->spacing = 5;
    // Both flags are set in each case: when on, the width becomes 300 - 10 - 20 = 270 for each
    // child of the column; when off, the children keep their own widths.
    s->childControlWidth = s->childForceExpandWidth = c.controlCross;
    g = s;
  }
  g->padding = {10, 20, 30, 40};
  g->childAlignment = c.alignment;
  std::vector<GameObject*> kids;
  for (size_t i = 0; i < sizes.size(); ++i) kids.push_back(Box("C" + std::to_string(i), group, {0, 0}, sizes[i]));
  kids[1]->SetPivot({0, 0});  // the child's own pivot must not matter
  Frame();
  // An assert, not an expect, because the loop below indexes the expected list by child and would
  // run past a shorter one.
  ASSERT_EQ(kids.size(), c.expected.size());
  for (size_t i = 0; i < kids.size(); ++i) {
    Vec2 tl = TopLeft(kids[i]);
    EXPECT_NEAR(tl.x, c.expected[i].x, 1e-3f) << c.name << " child " << i;
    EXPECT_NEAR(tl.y, c.expected[i].y, 1e-3f) << c.name << " child " << i;
    // A grid imposes its cell size; otherwise an empty list in the case means that the children
    // keep the sizes they were created with.
    Vec2 want = c.kind == Kind::Grid ? Vec2{100, 80} : (c.sizes.empty() ? sizes[i] : c.sizes[i]);
    EXPECT_NEAR(kids[i]->rectSize().x, want.x, 1e-3f) << c.name << " child " << i;
    EXPECT_NEAR(kids[i]->rectSize().y, want.y, 1e-3f) << c.name << " child " << i;
  }
}

INSTANTIATE_TEST_SUITE_P(Cases, LayoutPlacementTest, ::testing::ValuesIn(kLayouts),
                         mv::test::CaseName{});

class LayoutGroupTest : public testing_ui::UiTest {
 protected:
  // Hands back the group through the reference and its layout as the result. With no padding set
  // and a spacing of 10, the 50-high children have their tops at 0, 60, 120 and so on.
  VerticalLayoutGroup* Column(GameObject*& group, int children) {
    group = Box("Column", nullptr, {0, 0}, {300, 600}, false);
    auto* v = group->AddComponent<VerticalLayoutGroup>();
    v->spacing = 10;
    for (int i = 0; i < children; ++i) Box("C" + std::to_string(i), group, {0, 0}, {100, 50});
    return v;
  }
};

TEST_F(LayoutGroupTest, HiddenChildrenAreSkippedAndShownOnesCloseUp) {
  GameObject* group;
  Column(group, 3);
  group->GetChild(1)->SetActive(false);
  Frame();
  // The hidden child gives up its gap as well as its height, so the third one moves up to 50 + 10
  // = 60.
  EXPECT_NEAR(TopLeft(group->GetChild(2)).y, 60, 1e-3f);
  group->GetChild(1)->SetActive(true);
  Frame();
  EXPECT_NEAR(TopLeft(group->GetChild(2)).y, 120, 1e-3f);
}

TEST_F(LayoutGroupTest, LaysOutAgainOnlyWhenSomethingItDependsOnChanged) {
  GameObject* group;
  VerticalLayoutGroup* v = Column(group, 3);
  Frame(3);
  // The baseline is taken after a few frames, so the first layout is not counted against the idle
  // frames that follow.
  int settled = v->LayoutRuns();
  EXPECT_GE(settled, 1);
  Frame(5);
  group->SetAnchoredPosition({40, -80});   // moving the group is not a change of its layout
  group->GetChild(0)->GetComponent<Image>()->color = {1, 0, 0, 1};
  Frame(2);
  EXPECT_EQ(v->LayoutRuns(), settled);

  // The changes build on one another, so their order matters. The third child's top goes to 80 +
  // 10 + 50 + 10 = 150, then to 90 without the second child, then to 110 below a new 10-high first
  // child. Centring the 160 of content in 600 adds 220, which gives 330; in a height of 400 it
  // adds 120, which gives 230. The alignment is assigned as a field, followed by SetDirty.
  struct Change {
    const char* what;
    std::function<void()> apply;
    float child2Y;
  } changes[] = {
      {"a child grew", [&] { group->GetChild(0)->SetSizeDelta({100, 80}); }, 150},
      {"a child was hidden", [&] { group->GetChild(1)->SetActive(false); }, 90},
      {"a child was added", [&] { Box("New", group, {0, 0}, {10, 10})->SetAsFirstSibling(); }, 110},
      {"the alignment changed to the centre", [&] { v->childAlignment = 4; v->SetDirty(); }, 330},
      {"the group was resized", [&] { group->SetSizeDelta({300, 400}); }, 230},
  };
  for (const Change& c : changes) {
    int before = v->LayoutRuns();
    c.apply();
    Frame(2);
    // Two frames but exactly one more run: the change is picked up once and the layout then
    // settles again.
    EXPECT_EQ(v->LayoutRuns(), before + 1) << c.what;
    // Looked up by name because the child inserted at the front shifts the indices.
    EXPECT_NEAR(TopLeft(group->Find("C2")).y, c.child2Y, 1e-3f) << c.what;
  }
}

TEST_F(LayoutGroupTest, FitterSizesAGroupToItsContentAndALabelToItsText) {
  GameObject* group;
  // The column starts 600 high, so the 210 expected below can come only from the fitter.
  Column(group, 3)->padding = {0, 0, 20, 20};
  auto* fit = group->AddComponent<ContentSizeFitter>();
  fit->verticalFit = ContentSizeFitter::PreferredSize;
  Frame();
  EXPECT_NEAR(group->rectSize().y, 20 + 3 * 50 + 2 * 10 + 20, 1e-3f);
  EXPECT_NEAR(group->rectSize().x, 300, 1e-3f);  // unconstrained axis untouched
  group->GetChild(2)->SetActive(false);
  Frame();
  EXPECT_NEAR(group->rectSize().y, 20 + 2 * 50 + 10 + 20, 1e-3f);
  EXPECT_NEAR(TopLeft(group->GetChild(0)).y, 20, 1e-3f);  // placed in the new height at once

  GameObject* text = Box("Text", nullptr, {0, 0}, {10, 10}, false);
  auto* label = text->AddComponent<Label>();
  label->text = "奶茶 milk tea";
  label->fontSize = 40;
  auto* lfit = text->AddComponent<ContentSizeFitter>();
  lfit->horizontalFit = lfit->verticalFit = ContentSizeFitter::PreferredSize;
  Frame();
  // The expected size is measured with the current text metrics instead of being written as
  // numbers, so the check does not depend on one font's widths.
  TextLayout want = Metrics().Layout(label->text, 40, false, 0);
  EXPECT_NEAR(text->rectSize().x, want.width, 1e-3f);
  EXPECT_NEAR(text->rectSize().y, want.height, 1e-3f);
}

TEST_F(LayoutGroupTest, TemplateFieldsLoadAndSurviveAClone) {
  const GameObject* t = RegisterTemplate("Test/LayoutFields", R"({
    "name": "G", "rect": {"size": [400, 300]},
    "components": [
      {"type": "GridLayoutGroup", "cellSize": [50, 60], "spacing": [4, 6], "constraint": 1,
       "constraintCount": 5, "padding": {"left": 1, "top": 3}, "childAlignment": 4},
      {"type": "ContentSizeFitter", "verticalFit": 2}]})");
  ASSERT_NE(t, nullptr);
  // The checks read the clone, not the template, so a field fails whether it was lost in loading
  // or in copying.
  GameObject* g = Instantiate(t, canvas);
  auto* grid = g->GetComponent<GridLayoutGroup>();
  ASSERT_NE(grid, nullptr);
  EXPECT_EQ(grid->cellSize, (Vec2{50, 60}));
  EXPECT_EQ(grid->spacing, (Vec2{4, 6}));
  EXPECT_EQ(grid->constraintCount, 5);
  // The order is left, right, top, bottom; the two sides that the template leaves out come through
  // as 0.
  EXPECT_EQ(grid->padding, (RectOffset{1, 0, 3, 0}));
  EXPECT_EQ(grid->childAlignment, 4);
  EXPECT_EQ(g->GetComponent<ContentSizeFitter>()->verticalFit, 2);
  LogCapture quiet;
  // Padding given as an array of two numbers makes the whole registration return null, instead of
  // loading the group with default padding.
  EXPECT_EQ(RegisterTemplate("Test/LayoutBad", R"({"name": "G", "components": [
      {"type": "VerticalLayoutGroup", "padding": [1, 2]}]})"), nullptr);
}

}  // namespace
}  // namespace mv
