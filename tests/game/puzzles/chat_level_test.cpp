// chat_level_test.cpp: the red-packet chat levels: packets per level, bubble steps, the lock, her timed answer, each phone its own moment
#include <set>
#include <string>

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level27.h"
#include "tests/game/level/level_fixture.h"
#include "tests/param_name.h"

namespace {

// Opens a chat level in the level screen and plays it by its buttons, with texts and red packets
// adding bubbles to the chat. Open() must come first, because it sets the screen and level that
// the other helpers use unchecked. The last packet a level needs sets isPassLevel and locks the
// chat. From then on only time matters: notice, reply and result follow one second apart, so the
// tests call Run() to reach them and read PassCount() to see whether the pass was recorded.
class ChatLevel : public LevelTest {
 protected:
  // Uses EXPECT because ASSERT cannot be used in a function that returns a value. Callers
  // therefore have to test the result for null themselves before they go on.
  ChatLevelBase* Open(int id) {
    screen = Start(Shipped(id));
    EXPECT_NE(screen, nullptr);
    level = screen ? dynamic_cast<ChatLevelBase*>(screen->CurrentLevel()) : nullptr;
    EXPECT_NE(level, nullptr);
    return level;
  }
  // Runs frames for `seconds` of game time.
  void Run(double seconds) {
    // The loop stops at the first frame at or past this time, so a run can last up to a frame
    // longer than asked.
    double until = mv::Time::time + seconds;
    while (mv::Time::time < until) Frame();
  }
  // A canned text, chosen from its panel as the player does.
  void Text(const mv::Ref<mv::Button>& button) {
    level->ShowMsgBtn->Click();
    button->Click();
  }
  // Opens the packet form and sends it. In a locked chat the first click opens nothing.
  void Packet() {
    level->RedPacket->Click();
    level->SendPacket->Click();
  }
  // The bubbles added so far, in order: clones beside the bubble templates.
  std::vector<mv::GameObject*> Bubbles() {
    std::vector<mv::GameObject*> out;
    // The children come in the order they were added, and a copy's name ends in "(Clone)", which
    // leaves the templates out.
    for (mv::GameObject* o : level->showMsgObj->parent()->children())
      if (o->name.ends_with("(Clone)")) out.push_back(o);
    return out;
  }
  LevelUI* screen = nullptr;
  ChatLevelBase* level = nullptr;
};

struct PacketsCase {
  int id;
  int packets;
};
class ChatPacketsTest : public ChatLevel, public ::testing::WithParamInterface<PacketsCase> {};

TEST_P(ChatPacketsTest, OnlyTheLastRequiredPacketLocksTheChat) {
  ASSERT_NE(Open(GetParam().id), nullptr);
  EXPECT_EQ(level->PacketsNeeded(), GetParam().packets);
  // Starts at 1 to send all packets but the last. With three needed, this sends two packets and
  // two texts, and the chat must stay open.
  for (int i = 1; i < GetParam().packets; ++i) {
    Packet();
    Text(level->Button01);  // texts in between neither count nor lock
    EXPECT_FALSE(level->isPassLevel);
  }
  Packet();
  EXPECT_TRUE(level->isPassLevel);
  EXPECT_EQ(level->redPacketNum, GetParam().packets);
  // Texts and packets both raise index: three packets with two texts between them give 5, which is
  // 2 × 3 - 1.
  EXPECT_EQ(level->index, 2 * GetParam().packets - 1);
  // Three steps of one second each, and a little over so that the last one has surely happened.
  Run(3.1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 1);  // one step up from a fresh start
}

INSTANTIATE_TEST_SUITE_P(Levels, ChatPacketsTest,
                         ::testing::Values(PacketsCase{17, 1}, PacketsCase{27, 2}, PacketsCase{41, 3},
                                           PacketsCase{42, 1}), mv::test::CaseName{});

TEST_F(ChatLevel, EachBubbleGoesOneStepDownWhileTheChatMovesOneStepUp) {
  ASSERT_NE(Open(41), nullptr);
  mv::Vec2 content = level->Content->anchoredPosition();
  Text(level->Button01);
  Text(level->Button02);
  Text(level->Button03);
  Packet();
  std::vector<mv::GameObject*> bubbles = Bubbles();
  ASSERT_EQ(bubbles.size(), 4u);
  // Three texts and one packet make four steps of 100.
  EXPECT_FLOAT_EQ(level->Content->anchoredPosition().y, content.y + 400);
  for (int i = 0; i < 3; ++i) {
    // The first bubble lies on the template's own place and each later one 100 lower, so the third
    // is at -200.
    mv::Vec3 expected = level->showMsgObj->localPosition() + mv::Vec3{0, -100.0f * i, 0};
    EXPECT_FLOAT_EQ(bubbles[i]->localPosition().y, expected.y) << i;
    EXPECT_FLOAT_EQ(bubbles[i]->localScale().x, -1) << "a text bubble is the template mirrored";
    EXPECT_TRUE(bubbles[i]->activeSelf());
  }
  EXPECT_EQ(bubbles[2]->GetComponentInChildren<mv::Label>()->text, "不会有下次了");
  // After three texts the packet lies 300 below its own template, unmirrored.
  EXPECT_FLOAT_EQ(bubbles[3]->localPosition().y, level->RedPacketObj->localPosition().y - 300);
  EXPECT_FLOAT_EQ(bubbles[3]->localScale().x, 1);
  // CurrentMsgY follows the newest bubble, here the packet.
  EXPECT_FLOAT_EQ(level->CurrentMsgY, bubbles[3]->anchoredPosition().y);
  // The templates stay hidden.
  EXPECT_FALSE(level->showMsgObj->activeSelf());
  EXPECT_FALSE(level->RedPacketObj->activeSelf());
}

TEST_F(ChatLevel, NoticeReplyAndPassComeOneSecondApartBelowTheNewestBubble) {
  ASSERT_NE(Open(17), nullptr);
  Packet();
  // Read before her answer begins, since both the notice and the reply are placed from this
  // bubble: 68 and 120 below it.
  float newest = level->CurrentMsgY;
  // The runs end at 0.95, 1.05, 2.05 and 3.05 seconds, so the first two close in on the one-second
  // mark from both sides.
  Run(0.95);
  EXPECT_FALSE(level->GetPacket->activeSelf());
  Run(0.1);
  EXPECT_TRUE(level->GetPacket->activeSelf());
  EXPECT_FLOAT_EQ(level->GetPacket->anchoredPosition().y, newest - 68);
  EXPECT_FALSE(level->ReplyObj->activeSelf());
  Run(1);
  EXPECT_TRUE(level->ReplyObj->activeSelf());
  EXPECT_FLOAT_EQ(level->ReplyObj->anchoredPosition().y, newest - 120);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Run(1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(ChatLevel, ThePanelsTakeTurnsAndTheFormSlidesBetweenItsTwoPlaces) {
  ASSERT_NE(Open(27), nullptr);
  level->RedPacket->Click();
  EXPECT_TRUE(level->SendRedPacketObj->activeSelf());
  // The form stands at -134 while the packet panel is open and is back at -269 once the packet is
  // sent.
  EXPECT_FLOAT_EQ(level->PacketFrom->anchoredPosition().y, -134);
  level->ShowMsgBtn->Click();
  EXPECT_TRUE(level->MsgObj->activeSelf());
  EXPECT_FALSE(level->SendRedPacketObj->activeSelf());
  level->RedPacket->Click();
  EXPECT_FALSE(level->MsgObj->activeSelf());
  level->SendPacket->Click();
  EXPECT_FALSE(level->SendRedPacketObj->activeSelf());
  EXPECT_FLOAT_EQ(level->PacketFrom->anchoredPosition().y, -269);
}

TEST_F(ChatLevel, OnceLockedOnlyTheTextPanelStillOpensAndItsTextsDoNothing) {
  ASSERT_NE(Open(42), nullptr);
  // Level 42 needs a single packet, so this one already locks the chat.
  Packet();
  ASSERT_TRUE(level->isPassLevel);
  level->RedPacket->Click();
  EXPECT_FALSE(level->SendRedPacketObj->activeSelf());
  level->ShowMsgBtn->Click();
  EXPECT_TRUE(level->MsgObj->activeSelf());
  level->Button04->Click();
  // The panel staying open shows that the click on the text did nothing; the one step in index
  // comes from the packet.
  EXPECT_TRUE(level->MsgObj->activeSelf());
  EXPECT_EQ(level->index, 1);
  EXPECT_EQ(Bubbles().size(), 1u);
}

TEST_F(ChatLevel, HerAnswerIsNotCutOffByTheCountdown) {
  ASSERT_NE(Open(17), nullptr);
  while (screen->curTime > 1) Frame();
  // Sent with at most a second left on the countdown, while her answer takes three. The pass must
  // still come.
  Packet();
  Run(3.1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
  EXPECT_EQ(PassCount(), 1);
}

TEST_F(ChatLevel, ARestartDuringHerAnswerLeavesTheFreshLevelUnpassed) {
  ASSERT_NE(Open(27), nullptr);
  Packet();
  Packet();
  // Stops halfway through her answer, after the notice and before the reply.
  Run(1.5);
  level->RestLevel();
  Frame();
  // Fetched through the open screen, because level still points to the object that the restart
  // replaced.
  auto* fresh = dynamic_cast<Level27*>(Screen<LevelUI>(UIScreenEnum::LevelUI)->CurrentLevel());
  ASSERT_NE(fresh, nullptr);
  EXPECT_FALSE(fresh->isPassLevel);
  EXPECT_EQ(fresh->index, 0);
  // That makes 3.5 seconds since the last packet, so an answer left over from the old level would
  // have passed by now.
  Run(2);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  EXPECT_EQ(PassCount(), 0);
}

// One phone design met four times: each level's template gives it its own writer, hour,
// occasion, words and colours, so no two of them read or look alike.
TEST_F(ChatLevel, EachChatLevelShowsItsOwnMoment) {
  const char* const texts[] = {"PartnerName", "Time", "Text", "OpeningText", "Greeting", "Amount", "ReplyText"};
  std::set<std::string> moments, frames;
  for (int id : {17, 27, 41, 42}) {
    ASSERT_NE(Open(id), nullptr);
    std::string moment;
    for (const char* name : texts) {
      mv::GameObject* o = mv::FindDescendant(*level, name);
      ASSERT_NE(o, nullptr) << id << " " << name;
      // The separator keeps neighbouring texts apart, so that "ab" with "c" does not equal "a"
      // with "bc".
      moment += o->GetComponent<mv::Label>()->text + "|";
    }
    moments.insert(moment);
    mv::Color frame = mv::FindDescendant(*level, "Phone")->GetComponent<mv::Image>()->color;
    frames.insert(std::to_string(frame.r) + std::to_string(frame.g) + std::to_string(frame.b));
  }
  // A set drops duplicates, so four entries mean that no two levels agree in all seven texts; a
  // single text may still be shared.
  EXPECT_EQ(moments.size(), 4u);
  EXPECT_EQ(frames.size(), 4u);
}

}  // namespace
