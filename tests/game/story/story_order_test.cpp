// story_order_test.cpp: the shipped dialogues in the story's order: whoever talks after the last level was met before it
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "game/shell/data_table.h"
#include "game/tea/role_manager.h"

namespace Framework::Data {
namespace {

class StoryOrderTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    DataTable::Reset();
    loaded_ = DataTable::LoadTextAsset();
  }
  static void TearDownTestSuite() { DataTable::Reset(); }
  static inline bool loaded_ = false;
};

// Until every level is passed the shop replays its first rows, so only their dialogues can be
// met during the chapters. A friend who first comes in after the last level would greet the
// player as a stranger at the end of the story. The girl herself is met in the levels.
TEST_F(StoryOrderTest, EveryoneWhoTalksAfterTheLastLevelWasMetBeforeIt) {
  ASSERT_TRUE(loaded_);
  std::set<int> duringChapters;
  for (size_t i = 0; i < DataTable::_buy.size() && i < static_cast<size_t>(RoleManager::FIRST_ROWS); ++i) {
    const BuyPtr& row = DataTable::_buy[i];
    duringChapters.insert({row->GetTalk1(), row->GetTalk2(), row->GetTalk3()});
  }
  std::set<std::string> speakers, met;
  for (const TalkPtr& line : DataTable::_talk) {
    int role = line->GetRoleId();
    const RolePtr* speaker = role ? DataTable::role.Find(role) : nullptr;
    if (!speaker) continue;
    const std::string& name = (*speaker)->name;
    if (name == "杨小柚") continue;
    speakers.insert(name);
    if (duringChapters.count(line->GetTalkId())) met.insert(name);
  }
  EXPECT_FALSE(speakers.empty());
  EXPECT_EQ(met, speakers);
}

}  // namespace
}  // namespace Framework::Data
