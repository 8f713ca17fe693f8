// table_queries_test.cpp: levels grouped by chapter, dialogue groups and id lookups
#include "game/shell/table_queries.h"

#include <gtest/gtest.h>

#include <map>
#include <string>

#include "engine/core/log.h"

namespace Framework::Data {
namespace {

// Loads three small tables from strings and checks how TableQueries groups and finds their rows.
// DataTable is static state, so it is reset on both sides of each test. Logging to stderr is off
// meanwhile and switched back on at the end.
class TableQueriesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTable::Reset();
    mv::SetLogToStderr(false);
    // The last rows of level and talk repeat id 1, so that the tests can see the first row win.
    // The role table is CSV with a header row, its rows parted by a carriage return.
    const std::map<std::string, std::string> texts = {
        {"level", R"([{"id":"1","story":"2"},{"id":"2","story":"1"},{"id":"3","story":"2"},
                      {"id":"1","story":"9"}])"},
        {"role", "id,name,icon,index\r3,阿杰,role_ajie,2"},
        {"talk", R"([{"id":"1","talk":"7","content":"a"},{"id":"2","talk":"8","content":"b"},
                     {"id":"3","talk":"7","content":"c"},{"id":"1","talk":"7","content":"dup"}])"},
    };
    ASSERT_TRUE(DataTable::LoadTextAsset([&](const std::string& name) -> std::optional<std::string> {
      auto it = texts.find(name);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    }));
  }
  void TearDown() override {
    DataTable::Reset();
    mv::SetLogToStderr(true);
  }
};

// Level 1 belongs to chapter 2, so that group comes first although chapter 1 has the smaller
// number.
TEST_F(TableQueriesTest, GroupLevelFollowsLevelMapOrder) {
  auto groups = TableQueries::GroupLevel();
  ASSERT_EQ(groups.size(), 2u);
  EXPECT_EQ(groups.begin()->first, 2);  // chapter of the first level
  const auto& chapter2 = *groups.Find(2);
  ASSERT_EQ(chapter2.size(), 2u);
  EXPECT_EQ(chapter2[0]->GetId(), 1);
  EXPECT_EQ(chapter2[1]->GetId(), 3);
  EXPECT_FALSE(groups.Contains(9));  // the duplicate level 1 is not in the map
}

TEST_F(TableQueriesTest, ChapterWithoutLevelsLogsItsIdAndHasNoList) {
  mv::LogCapture log;
  EXPECT_FALSE(TableQueries::GetLevelListByStory(7).has_value());
  EXPECT_TRUE(log.Contains("=======这个故事没有关卡=======7"));
  auto levels = TableQueries::GetLevelListByStory(1);
  ASSERT_TRUE(levels.has_value());
  EXPECT_EQ(levels->size(), 1u);
}

// Rows 1 and 3 make up talk 7; the fourth row names it too but repeats id 1 and is dropped. An
// unknown talk gives an empty list, where an unknown chapter gives no list.
TEST_F(TableQueriesTest, TalkGroupInFileOrder) {
  auto lines = TableQueries::GetTalkByTalk(7);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(*lines[0]->content, "a");
  EXPECT_EQ(*lines[1]->content, "c");
  EXPECT_TRUE(TableQueries::GetTalkByTalk(5).empty());
}

TEST_F(TableQueriesTest, LookupsByIdReturnNullWhenAbsent) {
  ASSERT_NE(TableQueries::GetLevelById(3), nullptr);
  EXPECT_EQ(TableQueries::GetLevelById(3)->GetStoryId(), 2);
  EXPECT_EQ(TableQueries::GetLevelById(4), nullptr);
  ASSERT_NE(TableQueries::GetRoleById(3), nullptr);
  EXPECT_EQ(TableQueries::GetRoleById(3)->index, 2);
  EXPECT_EQ(TableQueries::GetRoleById(1), nullptr);
}

}  // namespace
}  // namespace Framework::Data
