// damage_test.cpp: the area a new draw list damages against the shown one
#include "engine/render/damage.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace mv {
namespace {

// A 20 x 20 square with its top-left at (x, y) on a 400 x 400 display.
DrawCommand Square(float x, float y, Color color = {1, 1, 1, 1}) {
  DrawCommand c;
  c.corners[0] = {x, y + 20};
  c.corners[1] = {x, y};
  c.corners[2] = {x + 20, y};
  c.corners[3] = {x + 20, y + 20};
  c.width = c.height = 20;
  c.color = color;
  return c;
}

// Squares along the top, 40 pixels apart: commands enough to shift.
DrawList Row(int count) {
  DrawList list;
  list.displayWidth = list.displayHeight = 400;
  for (int i = 0; i < count; ++i) list.commands.push_back(Square(40.0f * i, 0));
  return list;
}

// The box of a command's corners; empty at alpha 0, as the renderer's bounds are.
PixelBox CornerBox(const DrawCommand& c) {
  if (c.color.a <= 0) return {};
  return Covering({c.corners[1].x, c.corners[1].y, c.corners[2].x - c.corners[1].x,
                   c.corners[0].y - c.corners[1].y});
}

using Areas = std::vector<PixelBox>;

struct DamageCase {
  const char* name;
  std::function<void(DrawList&)> change;  // applied to Row(8), shown before
  Areas damage;
};

class DamageCases : public testing::TestWithParam<DamageCase> {};

TEST_P(DamageCases, CoverWhatChangedAndNothingElse) {
  DamageTracker tracker;
  DrawList before = Row(8);
  ASSERT_EQ(tracker.Update(before, CornerBox), (Areas{{0, 0, 400, 400}})) << "the first frame";
  DrawList after = before;
  GetParam().change(after);
  EXPECT_EQ(tracker.Update(after, CornerBox), GetParam().damage);
  EXPECT_EQ(tracker.Shown(), after);
  EXPECT_EQ(tracker.Update(after, CornerBox), Areas{}) << "then still";
}

const PixelBox kWhole{0, 0, 400, 400};

INSTANTIATE_TEST_SUITE_P(
    Changes, DamageCases,
    testing::Values(
        DamageCase{"Nothing", [](DrawList&) {}, {}},
        // Where it was and where it went: two areas, being further apart than kDamageMergeGap.
        DamageCase{"OneMoves", [](DrawList& l) { l.commands[3] = Square(120, 50); },
                   {{120, 0, 140, 20}, {120, 50, 140, 70}}},
        DamageCase{"OneMovesANudge", [](DrawList& l) { l.commands[3] = Square(120, 5); }, {{120, 0, 140, 25}}},
        DamageCase{"HalfAPixel", [](DrawList& l) { l.commands[3] = Square(120.5f, 0); }, {{120, 0, 141, 20}}},
        DamageCase{"OneRecoloured",
                   [](DrawList& l) { l.commands[5].color = {1, 0, 0, 1}; }, {{200, 0, 220, 20}}},
        DamageCase{"TwoApart",
                   [](DrawList& l) {
                     l.commands[1] = Square(40, 30);
                     l.commands[6] = Square(240, 30);
                   },
                   {{40, 0, 60, 20}, {40, 30, 60, 50}, {240, 0, 260, 20}, {240, 30, 260, 50}}},
        // One area too many: the two whose union adds the fewest pixels become one.
        DamageCase{"FiveApart",
                   [](DrawList& l) {
                     for (int k : {0, 2, 4, 6}) l.commands[k].color = {0, 0, 1, 1};
                     l.commands.push_back(Square(0, 380));
                   },
                   {{160, 0, 180, 20}, {240, 0, 260, 20}, {0, 380, 20, 400}, {0, 0, 100, 20}}},
        // The commands after an insertion or removal shift by one and stay undamaged.
        DamageCase{"Inserted",
                   [](DrawList& l) { l.commands.insert(l.commands.begin() + 2, Square(60, 300)); },
                   {{60, 300, 80, 320}}},
        DamageCase{"Removed", [](DrawList& l) { l.commands.erase(l.commands.begin() + 4); },
                   {{160, 0, 180, 20}}},
        DamageCase{"RemovedFirst", [](DrawList& l) { l.commands.erase(l.commands.begin()); },
                   {{0, 0, 20, 20}}},
        DamageCase{"AddedLast", [](DrawList& l) { l.commands.push_back(Square(10, 200)); },
                   {{10, 200, 30, 220}}},
        DamageCase{"ReplacedAndInserted",
                   [](DrawList& l) {
                     l.commands[1].color = {0, 1, 0, 1};
                     l.commands.insert(l.commands.begin() + 6, Square(300, 100));
                   },
                   {{40, 0, 60, 20}, {300, 100, 320, 120}}},
        // Hidden at alpha 0: drawn nowhere before or after.
        DamageCase{"TurnedInvisible", [](DrawList& l) { l.commands[2].color.a = 0; }, {{80, 0, 100, 20}}},
        DamageCase{"NewDisplaySize", [](DrawList& l) { l.displayHeight = 500; }, {{0, 0, 400, 500}}},
        DamageCase{"NewClearColour", [](DrawList& l) { l.clearColor = {1, 1, 1, 1}; }, {kWhole}},
        // More than half of the display: drawn whole.
        DamageCase{"MostOfTheScreen",
                   [](DrawList& l) {
                     DrawCommand big = Square(0, 0);
                     big.corners[0] = {0, 400}, big.corners[2] = {300, 0}, big.corners[3] = {300, 400};
                     l.commands.push_back(big);
                   },
                   {kWhole}}),
    [](const testing::TestParamInfo<DamageCase>& info) { return std::string(info.param.name); });

TEST(DamageTracker, ALostPictureIsDrawnWholeOnce) {
  DamageTracker tracker;
  DrawList list = Row(3);
  tracker.Update(list, CornerBox);
  tracker.PictureLost();
  EXPECT_EQ(tracker.Update(list, CornerBox), Areas{kWhole}) << "uncovered: drawn though nothing changed";
  EXPECT_EQ(tracker.Update(list, CornerBox), Areas{});
}

TEST(DamageTracker, AsksBoundsOnlyOfCommandsThatChanged) {
  DamageTracker tracker;
  int asked = 0;
  auto counting = [&](const DrawCommand& c) {
    ++asked;
    return CornerBox(c);
  };
  DrawList list = Row(8);
  tracker.Update(list, counting);
  EXPECT_EQ(asked, 8);
  list.commands[2] = Square(80, 100);
  list.commands.insert(list.commands.begin() + 5, Square(0, 300));
  asked = 0;
  EXPECT_EQ(tracker.Update(list, counting), (Areas{{80, 0, 100, 20}, {80, 100, 100, 120}, {0, 300, 20, 320}}));
  EXPECT_EQ(asked, 2) << "the moved square and the new one";
  ASSERT_EQ(tracker.ShownBoxes().size(), 9u);
  EXPECT_EQ(tracker.ShownBoxes()[6], (PixelBox{200, 0, 220, 20})) << "kept across the shift";
}

// A change that draws nothing is compared with from then on: undoing it is a change.
TEST(DamageTracker, AnInvisibleChangeIsStillWhatIsShown) {
  DamageTracker tracker;
  DrawList list = Row(2);
  tracker.Update(list, CornerBox);
  DrawList hidden = list;
  hidden.commands.push_back(Square(100, 100, {1, 1, 1, 0}));
  EXPECT_EQ(tracker.Update(hidden, CornerBox), Areas{});
  EXPECT_EQ(tracker.Shown(), hidden);
  hidden.commands.back().color.a = 1;
  EXPECT_EQ(tracker.Update(hidden, CornerBox), (Areas{{100, 100, 120, 120}}));
}

}  // namespace
}  // namespace mv
