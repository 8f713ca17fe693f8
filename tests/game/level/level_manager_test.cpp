// level_manager_test.cpp: progress, the progress step, bricks and the shared level tools
#include "engine/app/host.h"
#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/settings/settings.h"
#include "engine/ui/canvas.h"
#include "engine/ui/image.h"
#include "engine/ui/input.h"
#include "engine/ui/label.h"
#include "game/level/level_base.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"
#include "game/level/level_ui.h"
#include "game/shell/data_table.h"
#include "game/shell/music_manager.h"
#include "game/shell/ui_manager.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Checks the rules behind the level screen: how stored progress advances and is capped, how the
// level table sets the first and last level, and how the shared tools fade and drag pictures. Most
// tests go straight to LevelManager and read the result back through its getters or the
// preferences it writes. The drag tests set a display size and a pointer position, then compare
// where the picture lands. The last two start a real level screen and act through the level on it.
struct StepCase {
  int count;  // < 0: key absent
  int id;
  int after;
};

class ProgressStepTest : public ShellTest, public ::testing::WithParamInterface<StepCase> {};

// Progress moves by one step and only when the level's id is not below the stored count, so
// replaying an old level gains nothing.
TEST_P(ProgressStepTest, AdvancesWhenTheIdIsAtLeastTheCount) {
  const StepCase& c = GetParam();
  if (c.count >= 0) mv::Prefs().SetInt("PassLeveKey11", c.count);
  Framework::Data::LevelTemplate level;
  // The id is text in the record, and the blanks around it make sure that padded numbers are still
  // read.
  level.id = " " + std::to_string(c.id) + " ";
  LevelManager::ApplyProgressStep(level);
  // The default of -1 tells a key that was never written from a stored 0.
  EXPECT_EQ(mv::Prefs().GetInt("PassLeveKey11", -1), c.after);
}

// An absent key counts as 0, so level 1 gives 1. With 10 stored, level 4 changes nothing and level
// 10 gives 11. Level 40 on a count of 2 gives 3, not 40.
INSTANTIATE_TEST_SUITE_P(Cases, ProgressStepTest,
                         ::testing::Values(StepCase{-1, 1, 1}, StepCase{10, 11, 11}, StepCase{10, 4, 10},
                                           StepCase{10, 10, 11}, StepCase{2, 40, 3}), mv::test::CaseName{});

// A level table of its own, in file order; the shipped one comes back after the test.
class LevelTableTest : public ShellTest {
 protected:
  void Load(const std::string& levelJson) {
    Framework::Data::DataTable::Reset();
    mv::SetLogToStderr(false);
    // Just the level table gets content; every other name is answered with nothing, and logging to
    // stderr is off meanwhile.
    Framework::Data::DataTable::LoadTextAsset([&](const std::string& name) -> std::optional<std::string> {
      if (name == "level") return levelJson;
      return std::nullopt;
    });
    mv::SetLogToStderr(true);
  }
  void TearDown() override {
    // The table is shared state, so it is cleared here or the rows of this test would reach the
    // next one.
    Framework::Data::DataTable::Reset();
    ShellTest::TearDown();
  }
};

// The number of levels, the first and the last are the level table's: a row added to it is a
// level the player reaches, and progress stops at the last row.
TEST_F(LevelTableTest, TheLevelsAreTheTablesRows) {
  // The rows are out of order on purpose: level 1 must come out as the first although its row is
  // second.
  Load(R"([{"id": "2", "nextId": "3"}, {"id": "1", "nextId": "2"}, {"id": "3", "nextId": "100"}])");
  EXPECT_EQ(LevelManager::FirstLevel(), 1);
  EXPECT_EQ(LevelManager::LastLevel(), 3);
  EXPECT_EQ(LevelManager::LevelCount(), 3);
  LevelManager* m = LevelManager::Instance();
  EXPECT_EQ(m->CurrentLevelId(), 1);
  Framework::Data::LevelTemplate last;
  last.id = "3";
  // With 2 stored, passing level 3 gives 3. The second pass also meets the id rule (3 is not below
  // 3) but stops at the last level, and writing 70 is cut to 3 as well.
  mv::Prefs().SetInt("PassLeveKey11", 2);
  LevelManager::ApplyProgressStep(last);
  EXPECT_EQ(m->PassLevel(), 3);
  LevelManager::ApplyProgressStep(last);
  EXPECT_EQ(m->PassLevel(), 3);
  m->SetPassLevel(70);
  EXPECT_EQ(m->PassLevel(), 3);
  EXPECT_EQ(m->GetCanPlayLevel(), 3);

  // The stored 3 survives the reload, so the same record now steps to 4. This holds only if the
  // manager looks the limit up again and keeps no copy from the first table.
  Load(R"([{"id": "1"}, {"id": "2"}, {"id": "3"}, {"id": "4"}])");
  LevelManager::ApplyProgressStep(last);
  EXPECT_EQ(m->PassLevel(), 4) << "one more row, one more level";
  EXPECT_EQ(m->GetCanPlayLevel(), 4);
}

TEST_F(ShellTest, FreshInstallPlaysLevelOneAndWritesAreCapped) {
  LevelManager* m = LevelManager::Instance();
  EXPECT_EQ(m->gameObject()->name, "LevelManager");
  EXPECT_EQ(LevelManager::Instance(), m);
  EXPECT_EQ(m->GetCanPlayLevel(), 1);
  EXPECT_EQ(m->CurrentLevelId(), 1);
  const int last = LevelManager::LastLevel();
  // A write above the last level is stored as the last level, and the playable level, normally one
  // past the count, stops there too. With last - 1 stored, that one extra step lands exactly on
  // the last level.
  m->SetPassLevel(last + 8);
  EXPECT_EQ(mv::Prefs().GetInt("PassLeveKey11"), last);
  EXPECT_EQ(m->GetCanPlayLevel(), last);
  m->SetPassLevel(last - 1);
  EXPECT_EQ(m->GetCanPlayLevel(), last);
  m->SetCurrentLevelId(9);
  EXPECT_EQ(m->CurrentLevelId(), 9);
  m->SetMoney(7);
  EXPECT_EQ(mv::Prefs().GetInt("Z_Key"), 7);
  EXPECT_EQ(m->money(), 7);
  EXPECT_EQ(m->level19Num + m->level30Num, 0);
}

TEST_F(ShellTest, LevelToolsLiveOnTheManagerObjectOnce) {
  LevelManager* m = LevelManager::Instance();
  LevelTools* tools = m->GetLevelTools();
  ASSERT_NE(tools, nullptr);
  // The tools are a component of the manager's own object, and asking again must return that
  // component rather than add another.
  EXPECT_EQ(tools->gameObject(), m->gameObject());
  EXPECT_EQ(m->GetLevelTools(), tools);
}

TEST_F(ShellTest, ClearColorSetsTheAlphaOfLabelAndImage) {
  mv::GameObject* obj = scene.CreateObject("Faded");
  auto* image = obj->AddComponent<mv::Image>();
  auto* label = obj->AddComponent<mv::Label>();
  image->color = {0.2f, 0.4f, 0.6f, 1};
  // Alpha is given on a 0 to 255 scale, so 127.5 becomes 0.5. The green check shows that the
  // colour itself is left alone.
  LevelManager::Instance()->GetLevelTools()->ClearColor(127.5f, obj);
  EXPECT_FLOAT_EQ(image->color.a, 0.5f);
  EXPECT_FLOAT_EQ(label->color.a, 0.5f);
  EXPECT_FLOAT_EQ(image->color.g, 0.4f);
  LevelManager::Instance()->GetLevelTools()->ClearColor(0, obj);
  EXPECT_FLOAT_EQ(image->color.a, 0);
}

TEST_F(ShellTest, MoveImageFollowsThePointerAndKeepsThePictureOnTheCanvas) {
  mv::Input::displayWidth = 720;
  mv::Input::displayHeight = 1280;
  mv::GameObject* canvas = mv::CreateCanvasRoot(scene);
  mv::GameObject* picture = scene.CreateObject("Picture", canvas);  // 100 × 100
  Frame();
  LevelTools* tools = LevelManager::Instance()->GetLevelTools();
  struct Case {
    mv::Vec2 pointer;  // display pixels, origin top-left; the canvas centre is (360, 640)
    mv::Vec2 at;       // the picture's anchored position
  };
  // Pointer (460, 540) is 100 right of and 100 above the centre. Pointer (-100, 1500) would give
  // (-460, -860), but half the picture is 50, so it is held at -360 + 50 = -310 and -640 + 50 =
  // -590.
  for (Case c : {Case{{460, 540}, {100, 100}}, Case{{-100, 1500}, {-310, -590}}, Case{{700, 20}, {310, 590}}}) {
    mv::Input::pointerPosition = c.pointer;
    tools->MoveImage(picture);
    EXPECT_NEAR(picture->anchoredPosition().x, c.at.x, 1e-3) << c.pointer.x << "," << c.pointer.y;
    EXPECT_NEAR(picture->anchoredPosition().y, c.at.y, 1e-3) << c.pointer.x << "," << c.pointer.y;
    // pos keeps the pointer's own offset from the centre before the clamp, with y turned to point
    // up, so it can lie outside the canvas.
    EXPECT_NEAR(tools->pos.x, c.pointer.x - 360, 1e-3);
    EXPECT_NEAR(tools->pos.y, 640 - c.pointer.y, 1e-3);
  }
}

struct DragPlace {
  const char* what;
  int displayW, displayH;
  mv::Vec2 parentAnchor, parentPivot, parentPos;
  float parentScale;
  mv::Vec2 pictureAnchor;
  mv::Vec2 pointer;  // display pixels
};

void PrintTo(const DragPlace& c, std::ostream* os) { *os << c.what; }

class MoveImageTest : public ShellTest, public ::testing::WithParamInterface<DragPlace> {
 protected:
  // The display size is global and outlives the test, so the usual size is put back before the
  // base class cleans up.
  void TearDown() override {
    mv::Input::displayWidth = 720;
    mv::Input::displayHeight = 1280;
    ShellTest::TearDown();
  }
};

// The picture's parent may be shifted, scaled or anchored elsewhere, so the check is made in
// display pixels. In the lowered case the pointer is (100, 100) from the canvas centre and the
// parent sits at y -20, so the picture needs a local offset of (100, 120).
TEST_P(MoveImageTest, PutsThePictureUnderThePointer) {
  const DragPlace& c = GetParam();
  mv::Input::displayWidth = c.displayW;
  mv::Input::displayHeight = c.displayH;
  mv::GameObject* canvas = mv::CreateCanvasRoot(scene);
  mv::GameObject* area = scene.CreateObject("Area", canvas);
  area->SetAnchors(c.parentAnchor, c.parentAnchor);
  area->SetPivot(c.parentPivot);
  area->SetSizeDelta({600, 900});
  area->SetAnchoredPosition(c.parentPos);
  area->SetLocalScale({c.parentScale, c.parentScale, 1});
  mv::GameObject* picture = scene.CreateObject("Picture", area);
  picture->SetAnchors(c.pictureAnchor, c.pictureAnchor);
  picture->SetSizeDelta({80, 80});
  Frame();
  mv::Input::pointerPosition = c.pointer;
  LevelManager::Instance()->GetLevelTools()->MoveImage(picture);
  mv::Vec2 centre = mv::RectScreenCenter(picture);
  EXPECT_NEAR(centre.x, c.pointer.x, 0.01f);
  EXPECT_NEAR(centre.y, c.pointer.y, 0.01f);
  EXPECT_FLOAT_EQ(picture->localPosition().z, 0);
}

// The level area sits 20 units below the canvas centre, as on the level screen.
INSTANTIATE_TEST_SUITE_P(
    Places, MoveImageTest,
    ::testing::Values(DragPlace{"centred", 720, 1280, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, 1, {0.5f, 0.5f}, {460, 540}},
                      DragPlace{"lowered", 720, 1280, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, 1, {0.5f, 0.5f}, {460, 540}},
                      DragPlace{"odd display", 1081, 1923, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, -20}, 1, {0.5f, 0.5f}, {333.5f, 1201.25f}},
                      DragPlace{"corner anchors", 1081, 1923, {0, 1}, {0, 1}, {30, -40}, 1, {1, 0}, {700, 900}},
                      DragPlace{"scaled parent", 1242, 2688, {0.5f, 0.5f}, {0.2f, 0.7f}, {15, -20}, 1.5f, {0.5f, 0.5f}, {150, 2000}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest does not accept spaces in test names, so "odd display" becomes "odddisplay".
      std::erase(name, ' ');
      return name;
    });

TEST_F(ShellTest, MoveImageWithoutACanvasLeavesThePicture) {
  mv::GameObject* picture = scene.CreateObject("Picture");
  picture->SetAnchoredPosition({5, 6});
  // The capture still receives the message while stderr output is off, which keeps the expected
  // complaint out of the test output.
  mv::LogCapture log;
  mv::SetLogToStderr(false);
  LevelManager::Instance()->GetLevelTools()->MoveImage(picture);
  mv::SetLogToStderr(true);
  EXPECT_EQ(picture->anchoredPosition(), (mv::Vec2{5, 6}));
  EXPECT_TRUE(log.Contains("Canvas"));
}

TEST_F(LevelTest, ErrorPlaysEverySoundButShowsOneToastAtATime) {
  LevelUI* screen = Start(Record(1, 2));
  ASSERT_NE(screen, nullptr);
  // Clears what the launch and the opening screen played, so the count of 2 below comes from the
  // two errors alone.
  mv::audio::ClearPlayed();
  LevelBase* level = screen->CurrentLevel();
  ASSERT_NE(level, nullptr);
  level->Error("");
  mv::GameObject* toast = UIManager::Instance->CurrentToast();
  level->Error("");
  EXPECT_EQ(Plays(MusicManager::Instance->ErrorClip), 2);
  // The second error keeps the toast of the first. An error also neither stops the countdown nor
  // closes the level.
  EXPECT_EQ(UIManager::Instance->CurrentToast(), toast);
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(screen->isRun);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(LevelTest, RestLevelOpensAFreshScreenOnTheSameRecord) {
  LevelUI* screen = Start(Record(3, 4));
  ASSERT_NE(screen, nullptr);
  mv::Ref<mv::GameObject> oldLevel = screen->curLevelObj;
  screen->CurrentLevel()->RestLevel();
  auto* fresh = Screen<LevelUI>(UIScreenEnum::LevelUI);
  ASSERT_NE(fresh, nullptr);
  EXPECT_NE(fresh, screen);
  EXPECT_EQ(fresh->curLevel->GetId(), 3);
  // No frame has run on the new screen yet, so its countdown still holds the starting 31; the
  // first frame would tick it to 30.
  EXPECT_EQ(fresh->curTime, 31);
  Frame();
  // The old level object is destroyed by the end of the frame, not inside the call, which is why a
  // frame runs before this check.
  EXPECT_FALSE(oldLevel);
  EXPECT_TRUE(fresh->curLevelObj);
}

}  // namespace
