// level40_test.cpp: level 40: the reveal, the answers and their timed pass, the money skip, the video skip
#include <memory>
#include <string>
#include <vector>

#include "engine/core/time.h"
#include "engine/settings/settings.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level40.h"
#include "game/shell/data_manager.h"
#include "game/shell/ui_manager.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Covers the ways through level 40: three answers followed by a timed pass, a skip paid in bricks,
// and a skip for a watched video. SetUp stores progress 39 and opens the level, noting the start
// time that the reveal and the answers are measured from. RunUntil steps frames to a given time,
// so timers are checked just before and just after they are due. The other tests make these ways
// overlap, or restart the level under a pending video, and check that progress moves one step at
// most.
class Level40Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    mv::Prefs().SetInt("PassLeveKey11", 39);
    Open();
  }
  void Open() {
    LevelUI* screen = Start(Shipped(40));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level40*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    started = mv::Time::time;
  }
  // Steps whole frames, so it may stop up to a frame late. The small tolerance avoids an extra
  // frame when the summed frame times fall a hair short of t.
  void RunUntil(double t) {
    while (mv::Time::time < t - 1e-9) Frame();
  }
  // Answer button n (1-3), clicked in a frame of its own once all three questions are up.
  void Answer(int n) {
    // Only the first answer really waits here; for later ones the time has passed and they follow
    // a frame apart. n is not checked and must be 1 to 3.
    RunUntil(started + 2.1);
    mv::Ref<mv::Button> buttons[] = {level->btn01, level->btn02, level->btn03};
    buttons[n - 1]->Click();
    Frame();
  }
  std::string Caption(const mv::Ref<mv::Button>& button) {
    return button->gameObject()->GetComponentInChildren<mv::Label>(true)->text;
  }
  std::string Toast() {
    mv::GameObject* toast = UIManager::Instance->CurrentToast();
    auto* label = toast ? toast->GetComponentInChildren<mv::Label>(true) : nullptr;
    return label ? label->text : "";
  }
  // Asks the screen again instead of using the stored pointer, which is stale after a restart.
  // Null when the level screen is missing or shows another level.
  Level40* Current() {
    auto* s = Screen<LevelUI>(UIScreenEnum::LevelUI);
    return s ? dynamic_cast<Level40*>(s->CurrentLevel()) : nullptr;
  }
  Level40* level = nullptr;
  double started = 0;
};

// The second and third items are due at 1 s and 2 s, each checked 0.1 s after. The wait to 8 s
// would show a fourth or fifth if the reveal went on.
TEST_F(Level40Test, AQuestionComesUpEverySecondAndTheLastTwoNever) {
  ASSERT_EQ(level->items.size(), 5u);
  auto shown = [&] {
    std::vector<bool> v;
    for (const auto& item : level->items) v.push_back(item->activeSelf());
    return v;
  };
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
  RunUntil(started + 0.9);
  EXPECT_EQ(shown(), (std::vector<bool>{true, false, false, false, false}));
  RunUntil(started + 1.1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, false, false, false}));
  RunUntil(started + 2.1);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
  RunUntil(started + 8);
  EXPECT_EQ(shown(), (std::vector<bool>{true, true, true, false, false}));
}

struct OrderCase {
  std::vector<int> clicks;
  bool passes;
};
class Level40Order : public Level40Test, public ::testing::WithParamInterface<OrderCase> {};

// Neither the order nor a repeated click matters, only that all three were answered: 2, 2, 3, 1
// passes while 1, 1, 2 does not, and there the third button keeps its prompt.
TEST_P(Level40Order, AllThreeAnswersPassThreeSecondsAfterTheLast) {
  for (int n : GetParam().clicks) Answer(n);
  // Read after the frame that follows the last click, so the limits at 2.9 and 3.1 leave room for
  // that small shift.
  double last = mv::Time::time;
  EXPECT_EQ(Caption(level->btn01), level->click1 ? "有" : "点我回答");
  EXPECT_EQ(Caption(level->btn03), level->click3 ? "七位数" : "点我回答");
  RunUntil(last + 2.9);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  RunUntil(last + 3.1);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 40 : 39);
}

INSTANTIATE_TEST_SUITE_P(Orders, Level40Order,
                         ::testing::Values(OrderCase{{1, 2, 3}, true}, OrderCase{{3, 1, 2}, true},
                                           OrderCase{{2, 2, 3, 1}, true}, OrderCase{{1, 1, 2}, false}),
                         [](const auto& info) {
                           std::string name = "Clicks";
                           for (int n : info.param.clicks) name += std::to_string(n);
                           return name;
                         });

// Four seconds outlast both timed passes, so a second step of progress beyond 40 would be seen.
TEST_F(Level40Test, AnAnswerClickedAfterAllThreeStillPassesOnce) {
  Answer(1);
  Answer(2);
  Answer(3);
  Answer(3);  // starts a second timed pass a frame later
  RunUntil(mv::Time::time + 4);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 40);
}

// No frame runs between the two calls, so the skip meets a level already passed but perhaps not
// yet closed. The 9 bricks would cover the price of five; a charge would leave 4.
TEST_F(Level40Test, TheTimedPassAndASkipInOneFrameStepProgressOnce) {
  mv::Prefs().SetInt("Z_Key", 9);
  level->PassLevel();
  level->banzhuan();
  EXPECT_EQ(PassCount(), 40);
  EXPECT_EQ(LevelManager::Instance()->money(), 9);  // nothing paid for a pass already made
}

// `left` is the brick count after the click: 12 - 5 = 7 on a pass, and unchanged when there are
// too few, as 4 stays 4.
struct PayCase {
  int bricks;
  bool passes;
  int left;
};
class Level40Pay : public Level40Test, public ::testing::WithParamInterface<PayCase> {};

// Five bricks pass; fewer say how many are missing and lead to the brick screen. The tea-shop
// money is never touched.
TEST_P(Level40Pay, TheSkipSpendsFiveBricksOrLeadsToTheBrickScreen) {
  mv::Prefs().SetInt("Z_Key", GetParam().bricks);
  // Bricks and tea-shop money are separate balances, so this one is read first and compared after
  // the click.
  int money = DataManager::Instance()->GetMoney();
  level->zhuanBtn->Click();
  EXPECT_EQ(LevelManager::Instance()->money(), GetParam().left);
  EXPECT_EQ(DataManager::Instance()->GetMoney(), money);
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(IsOpen(UIScreenEnum::MoneyUI), !GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 40 : 39);
  if (!GetParam().passes) {
    // A refused skip spends nothing, so the starting count is also the one the message is built
    // from.
    EXPECT_EQ(Toast(), Level40::PoorText(GetParam().bricks));
  }
}

INSTANTIATE_TEST_SUITE_P(Bricks, Level40Pay,
                         ::testing::Values(PayCase{5, true, 0}, PayCase{4, false, 4}, PayCase{0, false, 0},
                                           PayCase{12, true, 7}),
                         [](const auto& info) { return "Bricks" + std::to_string(info.param.bricks); });

// Records, for every write, how deep in commit groups it was made and in which outermost group.
class GroupSpy : public mv::ForwardingSettings {
 public:
  struct Write {
    std::string key;
    int group;  // 0 outside any group, else the number of the outermost group
  };
  GroupSpy() : ForwardingSettings(mv::MakeMemorySettings()) {}
  // Records first and then forwards, so later reads still find the value in the memory settings.
  void SetInt(const std::string& k, int v) override { Record(k), ForwardingSettings::SetInt(k, v); }
  void SetFloat(const std::string& k, float v) override { Record(k), ForwardingSettings::SetFloat(k, v); }
  void SetString(const std::string& k, const std::string& v) override { Record(k), ForwardingSettings::SetString(k, v); }
  // Only a begin at depth 0 starts a new number: begin, begin, write, end, end, begin, write
  // records groups 1 and 2. The calls are counted here and not forwarded.
  void BeginGroup() override { groups_ += depth_++ == 0; }
  void EndGroup() override { --depth_; }
  std::vector<Write> writes;

 private:
  void Record(const std::string& k) { writes.push_back({k, depth_ > 0 ? groups_ : 0}); }
  int depth_ = 0, groups_ = 0;
};

// Spending and progress must be saved together, or an interruption between them could take the
// bricks without the pass. Both writes must therefore fall in group 1; 0 would mean outside any
// group and 2 a separate commit.
TEST_F(Level40Test, TheBricksSpentAndTheProgressTheyBuyAreOneCommit) {
  auto spy = std::make_unique<GroupSpy>();
  // InstallPrefs takes the owning pointer, so this plain one is kept to read the records
  // afterwards.
  GroupSpy* writes = spy.get();
  writes->SetInt("PassLeveKey11", 39);
  writes->SetInt("Z_Key", 10);
  // Drops the two setup writes, which were made outside any group and would fail the checks below.
  writes->writes.clear();
  mv::InstallPrefs(std::move(spy));
  level->banzhuan();
  std::vector<std::string> keys;
  for (const auto& w : writes->writes) {
    keys.push_back(w.key);
    EXPECT_EQ(w.group, 1) << w.key;
  }
  EXPECT_EQ(keys, (std::vector<std::string>{"Z_Key", "PassLeveKey11"}));
}

struct VideoCase {
  sdk::ads::Outcome outcome;
  bool passes;
};
const char* OutcomeName(sdk::ads::Outcome outcome) {
  switch (outcome) {
    case sdk::ads::Outcome::Grant: return "Grant";
    case sdk::ads::Outcome::Fail: return "Fail";
    default: return "Close";
  }
}
class Level40Video : public Level40Test, public ::testing::WithParamInterface<VideoCase> {};

TEST_P(Level40Video, OnlyAWatchedVideoPasses) {
  // The outcome is scripted before the click that asks for the video.
  sdk::ads::AdSdk::Default().ScriptOutcomes({GetParam().outcome});
  level->levelBtn->Click();
  WatchVideo();
  Frame();
  EXPECT_EQ(IsOpen(UIScreenEnum::ResultUI), GetParam().passes);
  EXPECT_EQ(PassCount(), GetParam().passes ? 40 : 39);
  EXPECT_EQ(DataManager::Instance()->GetMoney(), 1000);
}

INSTANTIATE_TEST_SUITE_P(Outcomes, Level40Video,
                         ::testing::Values(VideoCase{sdk::ads::Outcome::Grant, true},
                                           VideoCase{sdk::ads::Outcome::Fail, false},
                                           VideoCase{sdk::ads::Outcome::Close, false}),
                         [](const auto& info) { return std::string(OutcomeName(info.param.outcome)); });

// The video is requested by the first level and finishes when a second one is open. Its reward
// must neither pass nor replace the new level, even though both are level 40.
TEST_F(Level40Test, AVideoRewardedAfterARestartLeavesTheNewLevelAlone) {
  level->levelBtn->Click();
  // A Ref turns false once its object is destroyed, so it can show that the old level is really
  // gone, which the plain pointer cannot.
  mv::Ref<Level40> old = level;
  level->RestLevel();
  Frame();
  EXPECT_FALSE(old);
  Level40* fresh = Current();
  ASSERT_NE(fresh, nullptr);
  WatchVideo();
  Frame();
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(Current(), fresh);
  EXPECT_EQ(PassCount(), 39);
}

}  // namespace
