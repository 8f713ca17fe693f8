// level32_test.cpp: level 32: the verdict half a second after the fourth key, a wrong code's 1.2 s lockout
#include <string>

#include "engine/audio/audio.h"
#include "engine/core/log.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_ui.h"
#include "game/puzzles/level32.h"
#include "game/puzzles/level32_item.h"
#include "game/shell/music_manager.h"
#include "tests/game/level/level_fixture.h"

namespace {

// Types codes on the lock's keypad and steps the clock to check when the verdict falls and when
// keys work again. The fourth key sets startInput, which blocks further keys until the attempt is
// judged and cleared. Times in the tests run from that fourth key.
class Level32Test : public LevelTest {
 protected:
  void SetUp() override {
    LevelTest::SetUp();
    LevelUI* screen = Start(Shipped(32));
    ASSERT_NE(screen, nullptr);
    level = dynamic_cast<Level32*>(screen->CurrentLevel());
    ASSERT_NE(level, nullptr);
    ASSERT_EQ(level->ItemImage.size(), 4u);
    // Dropping the sounds of the start lets Errors() count from zero in each test.
    mv::audio::ClearPlayed();
  }
  // Clicks the keys of `digits` as a player would.
  void Keys(const std::string& digits) {
    for (char d : digits) {
      mv::GameObject* key = level->gameObject()->Find(std::string("Keypad/") + d);
      ASSERT_NE(key, nullptr) << d;
      key->GetComponent<mv::Button>()->Click();
    }
  }
  void RunFor(double seconds) {
    double until = mv::Time::time + seconds;
    while (mv::Time::time < until) Frame();
  }
  int FilledSlots() {
    int n = 0;
    // Adds one for each slot that has the entered colour, so it follows what the player sees and
    // not ItemNums.
    for (auto& slot : level->ItemImage) n += slot->color == level->InputColor;
    return n;
  }
  int Errors() { return Plays(MusicManager::Instance->ErrorClip); }
  Level32* level = nullptr;
};

TEST_F(Level32Test, EachKeyShowsAndEntersTheDigitItIsNamedAfter) {
  for (char d = '0'; d <= '9'; ++d) {
    auto* item = level->gameObject()->Find(std::string("Keypad/") + d)->GetComponent<Level32Item>();
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->ItemText->text, std::string(1, d));
  }
  Keys("085");
  EXPECT_EQ(level->ItemNums, (std::vector<int>{0, 8, 5}));
  EXPECT_EQ(FilledSlots(), 3);
  // Three digits and nothing more: the lock only waits.
  RunFor(3);
  EXPECT_FALSE(level->startInput);
  EXPECT_EQ(Errors(), 0);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
}

TEST_F(Level32Test, TheRightCodePassesHalfASecondAfterTheFourthKey) {
  Keys("0854");
  EXPECT_TRUE(level->startInput);
  EXPECT_EQ(FilledSlots(), 4);
  // 0.45 s and then 0.55 s in total bracket the half second from both sides.
  RunFor(0.45);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  RunFor(0.1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level32Test, AWrongCodeErrsIgnoresKeysForOnePointTwoSecondsThenStartsAfresh) {
  Keys("1008");
  RunFor(0.55);
  EXPECT_EQ(Errors(), 1);
  EXPECT_TRUE(IsOpen(UIScreenEnum::LevelUI));
  Keys("0854");  // during the lockout: nothing
  EXPECT_EQ(level->ItemNums, (std::vector<int>{1, 0, 0, 8}));
  // About 1.15 s after the fourth key the lock still holds, and at about 1.25 s it is open. The
  // 1.2 s therefore include the half second before the verdict.
  RunFor(0.6);
  EXPECT_TRUE(level->startInput);
  RunFor(0.1);
  EXPECT_FALSE(level->startInput);
  EXPECT_TRUE(level->ItemNums.empty());
  // The slots return to the default colour, so the next code starts with none filled.
  for (auto& slot : level->ItemImage) EXPECT_EQ(slot->color, mv::Color{});
  Keys("0854");
  RunFor(0.55);
  EXPECT_TRUE(IsOpen(UIScreenEnum::ResultUI));
}

TEST_F(Level32Test, AKeyNotNamedAfterADigitEntersNothing) {
  auto* item = level->gameObject()->Find("Keypad/7")->GetComponent<Level32Item>();
  // Renamed after the start, so the name has to be read at the press. A leading digit is not
  // enough: "7a" must not enter 7.
  item->gameObject()->name = "7a";
  mv::LogCapture log;
  item->ItemNum();
  EXPECT_TRUE(level->ItemNums.empty());
  EXPECT_TRUE(log.Contains("not named after a digit"));
}

}  // namespace
