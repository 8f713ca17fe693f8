// talk_test.cpp: the dialogue panel: stepping line by line, the end, the video draw
#include <memory>

#include "engine/settings/settings.h"
#include "game/shell/data_manager.h"
#include "game/shell/event_manager.h"
#include "game/tea/free_video.h"
#include "game/tea/talk_controller.h"
#include "game/tea/tea_ui.h"
#include "tests/game/tea/tea_fixture.h"

namespace {

using Framework::Data::TalkPtr;
using Framework::Data::TalkTemplate;

// Drives the dialogue panel by hand, with made-up lines in place of the talk table. InitShowTalk
// hands over a group, TalkEvent stands for a customer's arrival and shows the first line, and each
// click on BackBtn moves on by one. The end of a group stores its id and fires TalkOverEvent,
// which the fixture counts in overs.
class TalkTest : public TeaTest {
 protected:
  void SetUp() override {
    TeaTest::SetUp();
    mv::Prefs().SetInt("CUR_TALK_ID", 1000);  // no customer brings a group of its own
    ui = Open<TeaUI>(UIScreenEnum::TeaUI);
    ASSERT_NE(ui, nullptr);
    talk = ui->talkCrl.get();
    EventManager::Instance()->TalkOverEvent.Subscribe(this, [this] { ++overs; });
  }
  // The subscription captures the fixture, so it is removed before the rest is torn down and
  // before the fixture goes away.
  void TearDown() override {
    EventManager::Instance()->TalkOverEvent.Unsubscribe(this);
    TeaTest::TearDown();
  }
  // Numbers become strings, as the template holds them. Role 0 becomes an empty role, which the
  // panel shows on the left as the player, and end 0 leaves the end mark unset.
  static TalkPtr Line(int id, int group, int role, const char* text, int end = 0) {
    auto t = std::make_shared<TalkTemplate>();
    t->id = std::to_string(id);
    t->talk = std::to_string(group);
    t->role = role ? std::optional<std::string>(std::to_string(role)) : std::optional<std::string>("");
    t->content = text;
    t->end = end ? std::optional<std::string>(std::to_string(end)) : std::nullopt;
    return t;
  }
  void Arrive() { EventManager::Instance()->TalkEvent.Fire(); }

  TeaUI* ui = nullptr;
  TalkController* talk = nullptr;
  int overs = 0;
};

// The stored id 7 must survive, because there was no group to mark as seen.
TEST_F(TalkTest, TalkEventWithoutAGroupEndsAtOnceAndStoresNothing) {
  mv::Prefs().SetInt("CUR_TALK_ID", 7);
  Arrive();
  EXPECT_EQ(overs, 1);
  EXPECT_FALSE(talk->IsRunning());
  EXPECT_EQ(DataManager::Instance()->GetCurTalkId(), 7);
}

TEST_F(TalkTest, AThreeLineGroupTakesTheArrivalAndThreeTaps) {
  talk->InitShowTalk({Line(1, 40, 0, "第一句"), Line(2, 40, 2, "第二句"), Line(3, 40, 0, "第三句")});
  Arrive();
  EXPECT_TRUE(talk->IsRunning());
  EXPECT_TRUE(talk->LeftRoot->activeSelf());
  EXPECT_FALSE(talk->RightRoot->activeSelf());
  EXPECT_EQ(talk->LeftName->text, "小星");
  EXPECT_EQ(talk->LeftContent->text, "第一句");
  talk->BackBtn->Click();
  EXPECT_FALSE(talk->LeftRoot->activeSelf());
  EXPECT_TRUE(talk->RightRoot->activeSelf());
  auto role = DataManager::Instance()->GetRoleById(2);
  ASSERT_TRUE(role);
  EXPECT_EQ(talk->RightName->text, role->name);
  EXPECT_EQ(talk->RightIcon->picture, "RoleIcon/" + role->icon);
  EXPECT_EQ(talk->RightContent->text, "第二句");
  talk->BackBtn->Click();
  EXPECT_EQ(talk->LeftContent->text, "第三句");
  EXPECT_EQ(overs, 0);
  // The third tap finds no further line, so it ends the group: one arrival plus three taps for
  // three lines.
  talk->BackBtn->Click();
  EXPECT_FALSE(talk->IsRunning());
  EXPECT_EQ(overs, 1);
  EXPECT_EQ(DataManager::Instance()->GetCurTalkId(), 40);
}

TEST_F(TalkTest, AGroupHandedOverWhileOneRunsIsDropped) {
  talk->InitShowTalk({Line(1, 41, 0, "甲"), Line(2, 41, 0, "乙")});
  Arrive();
  // Group 41 is still on its first line, so the next tap must show its second line and the id
  // stored at the end must be 41, not 42.
  talk->InitShowTalk({Line(3, 42, 0, "丙")});
  talk->BackBtn->Click();
  EXPECT_EQ(talk->LeftContent->text, "乙");
  talk->BackBtn->Click();
  EXPECT_EQ(DataManager::Instance()->GetCurTalkId(), 41);
}

TEST_F(TalkTest, AnEndMarkedGroupPlaysAVideoOnAboutHalfItsEndings) {
  talk->InitShowTalk({Line(1, 43, 0, "最后一句", TalkController::AD_END)});
  Arrive();
  // Read after the first arrival, which merely shows the line; the 300 that follow are endings.
  int before = FreeVideo::Requests();
  const int endings = 300;
  // An ended group is kept: every further TalkEvent ends it again with a new draw.
  for (int i = 0; i < endings; ++i) Arrive();
  int videos = FreeVideo::Requests() - before;
  // 300 * 49 / 99 is 148 in whole numbers, so 109 to 187 videos pass. The wide margin keeps a
  // random draw from failing the test by chance.
  EXPECT_GT(videos, endings * 49 / 99 - 40);
  EXPECT_LT(videos, endings * 49 / 99 + 40);
  EXPECT_EQ(overs, endings);
  EXPECT_EQ(DataManager::Instance()->GetCurTalkId(), 43);

  // Group 43 has ended, so this one is accepted; without the end mark, 50 endings must not request
  // a single video.
  talk->InitShowTalk({Line(2, 44, 0, "没有广告")});
  Arrive();
  before = FreeVideo::Requests();
  for (int i = 0; i < 50; ++i) Arrive();
  EXPECT_EQ(FreeVideo::Requests(), before);
}

}  // namespace
