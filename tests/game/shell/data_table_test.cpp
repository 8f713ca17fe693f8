// data_table_test.cpp: loading the six tables from fixtures and the shipped tables' invariants
#include "game/shell/data_table.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <random>
#include <regex>
#include <set>
#include <string>

#include "engine/core/log.h"
#include "engine/resources/resources.h"
#include "game/shell/table_queries.h"
#include "game/tea/role_manager.h"

namespace Framework::Data {
namespace {

// Checks how DataTable reads its comma and JSON tables, what it drops and logs, and whether the
// shipped tables agree with each other. Small texts go in through Load, which hands them to
// LoadTextAsset by table name. The results land in static members that outlive a test, hence the
// resets around each test and between the rounds of most loops. The shipped tables are loaded once
// for their whole suite and then only read.
class DataTableTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataTable::Reset();
    // Many inputs below are bad on purpose and would fill stderr with their log lines; TearDown
    // turns the output on again for the tests that follow.
    mv::SetLogToStderr(false);
  }
  void TearDown() override {
    DataTable::Reset();
    mv::SetLogToStderr(true);
  }

  // Loads exactly the given tables; every other table is missing.
  static bool Load(const std::map<std::string, std::string>& texts) {
    // A table answered with nullopt is logged as missing but does not make the load fail, so a
    // test can supply only the tables it needs and still expect true. The order of loading is
    // LoadTextAsset's own and does not follow the map.
    return DataTable::LoadTextAsset([&](const std::string& name) -> std::optional<std::string> {
      auto it = texts.find(name);
      if (it == texts.end()) return std::nullopt;
      return it->second;
    });
  }
};

// The cells of every tea row below stand in this order. Some role texts use a bare "h" as their
// first line, so the header's wording is not checked.
const std::string kTeaHeader = "id,type,name,level,cost,price,icon,condition,upGrade";

TEST(ParseTableIntTest, AcceptsSignDigitsAndSurroundingWhiteSpaceOnly) {
  struct Case {
    const char* text;
    std::optional<int> value;
  };
  // The limits are tested from both sides: one step past either end must give nullopt and not a
  // wrapped number. The smallest int is written as -2147483647 - 1 because the literal 2147483648
  // does not fit an int.
  const Case cases[] = {
      {"5", 5},
      {" -7 ", -7},
      {"+3", 3},
      {"\n12", 12},
      {"\t\v\f\r 4 \r\n", 4},
      {"007", 7},
      {"2147483647", 2147483647},
      {"-2147483648", -2147483647 - 1},
      {"2147483648", std::nullopt},
      {"-2147483649", std::nullopt},
      {"99999999999999999999999", std::nullopt},
      {"", std::nullopt},
      {"  ", std::nullopt},
      {"-", std::nullopt},
      {"+-1", std::nullopt},
      {"1.5", std::nullopt},
      {"0x10", std::nullopt},
      {"1 2", std::nullopt},
      {"12a", std::nullopt},
  };
  for (const Case& c : cases) EXPECT_EQ(ParseTableInt(c.text), c.value) << '"' << c.text << '"';
}

TEST_F(DataTableTest, TeaRowsSplitAtCrWithOrWithoutLineFeeds) {
  struct Case {
    const char* why;
    std::string text;
  };
  const Case cases[] = {
      {"CR, final CR", kTeaHeader + "\r1,2,奶茶,1,3,8,tea_2_1,0,10\r"},
      {"CR LF, no line end at the end", kTeaHeader + "\r\n1,2,奶茶,1,3,8,tea_2_1,0,10"},
      // A final CR LF leaves a row holding only a line feed; it is blank and skipped.
      {"CR LF, final CR LF", kTeaHeader + "\r\n1,2,奶茶,1,3,8,tea_2_1,0,10\r\n"},
  };
  for (const Case& c : cases) {
    DataTable::Reset();
    ASSERT_TRUE(Load({{"tea", c.text}})) << c.why;
    ASSERT_EQ(DataTable::tea.size(), 1u) << c.why;
    // Find returns a pointer to the stored pointer, so it takes two dereferences to reach the
    // record.
    const TeaTemplate& t = **DataTable::tea.Find(1);
    EXPECT_EQ(t.id, 1);
    EXPECT_EQ(t.type, 2);
    EXPECT_EQ(t.name, "奶茶");
    EXPECT_EQ(t.level, 1);
    EXPECT_EQ(t.cost, 3);
    EXPECT_EQ(t.price, 8);
    EXPECT_EQ(t.icon, "tea_2_1");
    EXPECT_EQ(t.condition, 0);
    // The last cell borders the line end, so it is the one that a stray CR or LF would touch.
    EXPECT_EQ(t.upGrade, 10) << c.why;
  }
}

TEST_F(DataTableTest, HeaderOnlyOrEmptyTextYieldsNoRecords) {
  // The three texts are one without even a header, a header with no line end and a header with
  // one. None of them counts as an error, so Load still returns true.
  for (const std::string& text : {std::string(), kTeaHeader, kTeaHeader + "\r"}) {
    EXPECT_TRUE(Load({{"tea", text}}));
    EXPECT_TRUE(DataTable::tea.empty());
  }
}

TEST_F(DataTableTest, FirstRowOfAnIdWinsAndOrderIsFileOrder) {
  // The ids come as 9, 5, 5. Finding 9 at the beginning shows that the table keeps file order and
  // does not sort by id, and the repeated 5 is dropped without failing the load.
  ASSERT_TRUE(Load({{"tea", kTeaHeader + "\r9,1,a,1,1,2,i,0,1\r5,1,first,1,1,2,i,0,1\r5,1,second,1,1,2,i,0,1"}}));
  ASSERT_EQ(DataTable::tea.size(), 2u);
  EXPECT_EQ((*DataTable::tea.Find(5))->name, "first");
  EXPECT_EQ(DataTable::tea.begin()->first, 9);
}

TEST_F(DataTableTest, RoleRowGivesFigureIndex) {
  ASSERT_TRUE(Load({{"role", "id,name,icon,index\r3,阿杰,role_ajie,2"}}));
  const RoleTemplate& r = **DataTable::role.Find(3);
  EXPECT_EQ(r.name, "阿杰");
  EXPECT_EQ(r.icon, "role_ajie");
  EXPECT_EQ(r.index, 2);
}

// One bad cell or row costs only that record: the rows after it and every later table still
// load.
TEST_F(DataTableTest, ABadRowCostsOnlyItselfAndLaterTablesLoad) {
  struct Case {
    const char* why;
    std::string role;
    std::string logPart;
    std::size_t roles;
  };
  const Case cases[] = {
      {"bad integer cell", "h\r1,a,i,0\r2,b,i,x\r3,c,i,2", "role line 3, column 4 (index): \"x\" is not an integer; record skipped", 2},
      {"short row", "h\r1,a,i,0\r2,b\r3,c,i,2", "role line 3 has 2 cells, 4 needed; record skipped", 2},
      {"id out of range", "h\r1,a,i,0\r4294967296,b,i,1\r3,c,i,2", "role line 3, column 1 (id)", 2},
  };
  for (const Case& c : cases) {
    DataTable::Reset();
    mv::LogCapture log;
    // Load returns false as soon as a record is dropped, yet the good rows and the other tables
    // stay loaded. A false result therefore does not mean that the tables are empty.
    EXPECT_FALSE(Load({{"tea", kTeaHeader + "\r1,1,t,1,1,2,i,0,1"},
                       {"role", c.role},
                       {"buy", R"([{"id":"1001","role1":"1"}])"}}))
        << c.why;
    EXPECT_TRUE(log.Contains(c.logPart)) << c.why << ": " << log.Text();
    EXPECT_EQ(DataTable::tea.size(), 1u) << c.why;
    EXPECT_EQ(DataTable::role.size(), c.roles) << c.why;
    EXPECT_TRUE(DataTable::role.Contains(3)) << c.why;
    EXPECT_EQ(DataTable::buy.size(), 1u) << c.why;
  }
}

// Rows may end at LF or CR LF as well as CR, as an editor may save the file.
TEST_F(DataTableTest, CommaTablesReadEveryLineEnding) {
  for (const char* end : {"\r", "\n", "\r\n"}) {
    DataTable::Reset();
    // The text also ends with a line end, and with CR LF the two characters must count as one
    // break: a size of 2 shows that no extra row came from either.
    std::string tea = kTeaHeader + end + "1,1,t,1,1,2,i,0,1" + end + "2,1,u,2,1,2,i,0,1" + end;
    EXPECT_TRUE(Load({{"tea", tea}})) << end;
    EXPECT_EQ(DataTable::tea.size(), 2u) << end;
  }
}

TEST_F(DataTableTest, AVisitNamingADialogueGroupWithoutLinesIsLogged) {
  mv::LogCapture log;
  // Visit 1001 names groups 7 and 8, but the only talk line belongs to group 7, so just group 8
  // may be reported.
  Load({{"buy", R"([{"id":"1001","talk1":"7","talk2":"8"}])"}, {"talk", R"([{"id":"1","talk":"7","content":"嗨"}])"}});
  EXPECT_TRUE(log.Contains("buy record 1001 names dialogue group 8, which has no lines")) << log.Text();
  EXPECT_FALSE(log.Contains("group 7")) << log.Text();
}

TEST_F(DataTableTest, JsonListKeepsDuplicatesMapKeepsFirst) {
  // The id " 2 " is trimmed to 2 and so repeats the first record. The list _level keeps all three
  // records, while the map level keeps the first one for each id, here the one with prefab "A".
  ASSERT_TRUE(Load({{"level", R"([{"id":"2","prefab":"A"},{"id":"1"},{"id":" 2 ","prefab":"B"}])"}}));
  EXPECT_EQ(DataTable::_level.size(), 3u);
  ASSERT_EQ(DataTable::level.size(), 2u);
  EXPECT_EQ(*(*DataTable::level.Find(2))->prefab, "A");
  EXPECT_EQ(DataTable::level.begin()->first, 2);
}

TEST_F(DataTableTest, AbsentOrEmptyFieldsReadZero) {
  ASSERT_TRUE(Load({{"level", R"([{"id":"1"},{"id":"2","nextId":"100","story":""}])"}}));
  const LevelTemplate& first = **DataTable::level.Find(1);
  EXPECT_FALSE(first.nextId.has_value());
  EXPECT_FALSE(first.hint.has_value());
  // The getter turns an absent field into 0, and the empty story below reads as 0 in the same way.
  // Code that must tell absent from zero has to look at the optional itself.
  EXPECT_EQ(first.GetNextId(), 0);
  const LevelTemplate& second = **DataTable::level.Find(2);
  EXPECT_EQ(second.GetNextId(), 100);
  EXPECT_EQ(second.GetStoryId(), 0);
}

TEST_F(DataTableTest, BuyWithoutIdIsKeyZeroButLevelTalkAndStoryNeedOne) {
  ASSERT_TRUE(Load({{"buy", R"([{"role1":"2"}])"}}));
  EXPECT_TRUE(DataTable::buy.Contains(0));
  for (const char* table : {"story", "level", "talk"}) {
    // An absent id and an empty one are refused alike. JSON records are numbered from 1 in the
    // log, with no header to count.
    for (const char* text : {R"([{"name":"x"}])", R"([{"id":""}])"}) {
      DataTable::Reset();
      mv::LogCapture log;
      EXPECT_FALSE(Load({{table, text}})) << table << " " << text;
      EXPECT_TRUE(log.Contains(std::string(table) + " record 1")) << log.Text();
    }
  }
}

// A bad JSON record costs only itself, a bad field only that field; a table that is not JSON at
// all loads nothing; the records after it and the later tables load either way.
TEST_F(DataTableTest, BadJsonCostsItsRecordOrFieldAndLaterTablesLoad) {
  struct Case {
    const char* why;
    std::string level;
    std::string logPart;
    std::size_t levels;
  };
  // The kind of field decides what is lost. A text field of the wrong type, such as the null hint,
  // is left empty and all 3 records stay; a bad id or number field drops its record and leaves 2.
  // The text of 200001 opening brackets is reported as too deep and not as malformed, although no
  // bracket is closed.
  const Case cases[] = {
      {"malformed JSON", R"([{"id":"1"},)", "level is not valid JSON", 0},
      {"not an array", R"({"id":"1"})", "level is not a JSON array", 0},
      {"element not an object", R"([{"id":"1"}, 7, {"id":"3"}])", "level record 2 is not an object; skipped", 2},
      {"number key", R"([{"id":"1"},{"id":2},{"id":"3"}])", "level record 2: \"id\" is not a string: 2; record skipped", 2},
      {"null text", R"([{"id":"1"},{"id":"2","hint":null},{"id":"3"}])", "level record 2: \"hint\" is not a string: null; field left empty", 3},
      {"malformed integer field", R"([{"id":"1"},{"id":"2","nextId":"3l"},{"id":"3"}])", "level record 2: \"nextId\" \"3l\" is not an integer; record skipped", 2},
      {"number not a string", R"([{"id":"1"},{"id":"2","story":3},{"id":"3"}])", "level record 2: \"story\" is not a string: 3; record skipped", 2},
      {"nested too deep", "[" + std::string(200000, '[') , "level is nested deeper than 200 levels", 0},
  };
  for (const Case& c : cases) {
    DataTable::Reset();
    mv::LogCapture log;
    EXPECT_FALSE(Load({{"story", R"([{"id":"1","name":"一"}])"},
                       {"level", c.level},
                       {"role", "h\r1,a,i,0"}}))
        << c.why;
    EXPECT_TRUE(log.Contains(c.logPart)) << c.why << ": " << log.Text();
    EXPECT_EQ(DataTable::story.size(), 1u) << c.why;
    EXPECT_EQ(DataTable::level.size(), c.levels) << c.why;
    // A skipped record must be missing from the list as well as from the map, or the two would
    // differ in size.
    EXPECT_EQ(DataTable::level.size(), DataTable::_level.size()) << c.why;
    EXPECT_EQ(DataTable::role.size(), 1u) << c.why;
  }
  // A bad text costs only itself: the record keeps what was good in it.
  DataTable::Reset();
  Load({{"level", R"([{"id":"30","hint":7,"prefab":"Level30"}])"}});
  ASSERT_TRUE(DataTable::level.Contains(30));
  EXPECT_EQ(*(*DataTable::level.Find(30))->prefab, "Level30");
  EXPECT_FALSE((*DataTable::level.Find(30))->hint.has_value());
}

// A mistyped number must not make a tea free or sellable from the start: the row is left out
// and named with its column, whichever number it is.
TEST_F(DataTableTest, ATeaWithABadNumberIsLeftOut) {
  const std::string good = "1,1,t,1,3,8,i,0,5";
  // The first row has the letter O in place of a zero in "15O000". The third has an empty price:
  // an empty cell is an error in this table, whereas an empty number field in JSON reads as 0.
  const struct {
    const char* row;
    const char* logPart;
  } cases[] = {
      {"2,1,u,2,6,18,i,15O000,14", "tea line 3, column 8 (condition): \"15O000\" is not an integer; record skipped"},
      {"2,1,u,2,6x,18,i,0,14", "tea line 3, column 5 (cost): \"6x\" is not an integer; record skipped"},
      {"2,1,u,2,6,,i,0,14", "tea line 3, column 6 (price): \"\" is not an integer; record skipped"},
  };
  for (const auto& c : cases) {
    DataTable::Reset();
    mv::LogCapture log;
    // The bad row stands between two good ones, so the test sees both that the row before it is
    // kept and that reading goes on after it.
    EXPECT_FALSE(Load({{"tea", kTeaHeader + "\r" + good + "\r" + c.row + "\r3,1,v,3,1,2,i,0,1"}})) << c.row;
    EXPECT_TRUE(log.Contains(c.logPart)) << log.Text();
    EXPECT_TRUE(DataTable::tea.Contains(1)) << c.row;
    EXPECT_FALSE(DataTable::tea.Contains(2)) << c.row;
    EXPECT_TRUE(DataTable::tea.Contains(3)) << c.row;
  }
}

TEST_F(DataTableTest, UnknownMembersAreIgnored) {
  // The value of "extra" is a number, which would be reported in a known field; members with
  // unknown names are not checked for type either.
  ASSERT_TRUE(Load({{"talk", R"([{"id":"1","talk":"7","extra":5,"content":"嗨"}])"}}));
  EXPECT_EQ(*(*DataTable::talk.Find(1))->content, "嗨");
}

TEST_F(DataTableTest, MissingTablesLogTheirLinesAndLoadingGoesOn) {
  mv::LogCapture log;
  EXPECT_TRUE(Load({{"role", "h\r1,a,i,0"}}));
  EXPECT_EQ(DataTable::role.size(), 1u);
  // The whole log is compared, so the order of the lines is fixed too. Only role is given; the
  // three equal lines stand for level, buy and talk, which share one wording.
  EXPECT_EQ(log.Text(),
            "teaAsset为空\nstoryAsset为空\nchapterAsset为空\nchapterAsset为空\nchapterAsset为空\n");
}

TEST_F(DataTableTest, MangledTextsNeverThrow) {
  const std::string tea = kTeaHeader + "\r\n1,2,奶茶,1,3,8,tea_2_1,0,10\r\n2,2,b,2,3,9,i,5,20";
  const std::string level = R"([{"id":"1","nextId":"2","story":"1","hint":"点"},{"id":"2"}])";
  // The fixed seed makes the generator produce the same numbers in every run, so a failing round
  // can be repeated.
  std::mt19937 rng(7);
  for (int round = 0; round < 500; ++round) {
    std::string t = tea, l = level;
    for (std::string* text : {&t, &l}) {
      // Rounds make 1 to 4 edits in turn. At most four characters can be erased from a text, so
      // its size never reaches zero and the modulo below stays valid.
      for (int edits = 1 + round % 4; edits > 0; --edits) {
        std::size_t at = rng() % text->size();
        switch (rng() % 3) {
          case 0: (*text)[at] = static_cast<char>(rng() % 256); break;
          case 1: text->erase(at, 1); break;
          // The literal has ten characters, so index 10 picks its terminating NUL and a zero byte
          // can be inserted as well.
          default: text->insert(at, 1, ",\r\"{}[]-9 "[rng() % 11]); break;
        }
      }
    }
    DataTable::Reset();
    // The result of Load is ignored, because a mangled text may still be valid; the test only asks
    // that nothing is thrown.
    EXPECT_NO_THROW(Load({{"tea", t}, {"level", l}}));
  }
}

// The shipped tables, from resources/Data; MARIVELLE_RESOURCES names another resources folder to
// check instead (the scratch tree where tools/new_level has grown the tables).
class ShippedTablesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The resource root is shared by the whole process, so it is saved here and put back in
    // TearDownTestSuite when the environment variable has replaced it.
    sourceRoot_ = mv::resources::Root();
    if (const char* other = std::getenv("MARIVELLE_RESOURCES")) mv::resources::SetRoot(other);
    DataTable::Reset();
    loaded_ = DataTable::LoadTextAsset();
  }
  static void TearDownTestSuite() {
    DataTable::Reset();
    if (std::getenv("MARIVELLE_RESOURCES")) mv::resources::SetRoot(sourceRoot_);
  }
  static inline bool loaded_ = false;
  static inline std::filesystem::path sourceRoot_;
};

// How many levels have a template of their own (Level/Level<n>.json).
std::size_t LevelTemplateCount() {
  // regex_match has to cover the whole file name, so "Level12.json" counts but "Level12x.json"
  // does not. Each match adds 1 to the count.
  const std::regex name(R"(Level\d+\.json)");
  std::size_t count = 0;
  for (const auto& entry : std::filesystem::directory_iterator(mv::resources::Root() / "Level"))
    count += std::regex_match(entry.path().filename().string(), name);
  return count;
}

TEST_F(ShippedTablesTest, AllSixLoad) {
  ASSERT_TRUE(loaded_);
  EXPECT_FALSE(DataTable::tea.empty());
  EXPECT_FALSE(DataTable::role.empty());
  // The list keeps repeated ids and the map does not, so equal sizes mean that no id occurs twice.
  EXPECT_EQ(DataTable::story.size(), DataTable::_story.size());
  EXPECT_EQ(DataTable::level.size(), DataTable::_level.size());
  EXPECT_EQ(DataTable::buy.size(), DataTable::_buy.size());
  EXPECT_EQ(DataTable::talk.size(), DataTable::_talk.size());
}

// Until every level is passed the shop replays its first rows, so only their dialogues can be
// met during the chapters. A friend who first comes in after the last level would greet the
// player as a stranger at the end of the story. The girl herself is met in the levels.
TEST_F(ShippedTablesTest, EveryoneWhoTalksAfterTheLastLevelWasMetBeforeIt) {
  ASSERT_TRUE(loaded_);
  std::set<int> duringChapters;
  for (size_t i = 0; i < DataTable::_buy.size() && i < static_cast<size_t>(RoleManager::FIRST_ROWS); ++i) {
    const BuyPtr& row = DataTable::_buy[i];
    duringChapters.insert({row->GetTalk1(), row->GetTalk2(), row->GetTalk3()});
  }
  // People are compared by name and not by role id, so two role rows with the same name count as
  // one person.
  std::set<std::string> speakers, met;
  for (const TalkPtr& line : DataTable::_talk) {
    int role = line->GetRoleId();
    const RolePtr* speaker = role ? DataTable::role.Find(role) : nullptr;
    // Lines with role 0 or an unknown role are passed over here; VisitsTalksAndRolesFitTogether is
    // the test that reports unknown roles.
    if (!speaker) continue;
    const std::string& name = (*speaker)->name;
    if (name == "杨小柚") continue;
    speakers.insert(name);
    if (duringChapters.count(line->GetTalkId())) met.insert(name);
  }
  // Two empty sets would compare equal, so without this check the test would pass on tables in
  // which nobody speaks.
  EXPECT_FALSE(speakers.empty());
  EXPECT_EQ(met, speakers);
}

TEST_F(ShippedTablesTest, LevelsFormChaptersInOrder) {
  // A row for every level template: no level is left out of the table, none is in it twice.
  ASSERT_EQ(DataTable::_level.size(), LevelTemplateCount());
  int expectedId = 1;
  for (const LevelPtr& l : DataTable::_level) {
    ASSERT_EQ(l->GetId(), expectedId);
    // Level 9 has a template of its own on level 4's clock class.
    EXPECT_EQ(*l->prefab, "Level" + std::to_string(expectedId));
    EXPECT_TRUE(DataTable::story.Contains(l->GetStoryId())) << expectedId;
    for (const TableField* text : {&l->title, &l->result, &l->hint}) {
      EXPECT_TRUE(text->has_value() && !(*text)->empty()) << expectedId;
    }
    ++expectedId;
  }
  // Each chapter is one run of levels, and the runs come in the story table's order.
  std::vector<int> chapters, grouped;
  for (const auto& [storyId, story] : DataTable::story) chapters.push_back(storyId);
  std::set<int> ends;
  for (const auto& [storyId, levels] : TableQueries::GroupLevel()) {
    grouped.push_back(storyId);
    const StoryPtr& chapter = *DataTable::story.Find(storyId);
    EXPECT_EQ(chapter->getLevelNum(), static_cast<int>(levels.size()));
    EXPECT_GE(levels.size(), 6u);
    // Writing i + 1 < size() avoids size() - 1, which would wrap to a huge unsigned value for an
    // empty group.
    for (std::size_t i = 0; i + 1 < levels.size(); ++i) {
      EXPECT_EQ(levels[i]->GetNextId(), levels[i]->GetId() + 1);
      EXPECT_EQ(levels[i + 1]->GetId(), levels[i]->GetId() + 1);
    }
    int last = levels.back()->GetNextId();
    EXPECT_TRUE(last == 0 || last == 100) << levels.back()->GetId();
    ends.insert(last);
  }
  // Comparing the two lists checks order and completeness together: a story without levels, or
  // groups in another order, makes them differ.
  EXPECT_EQ(grouped, chapters);
  // Both endings have to occur, so the test also fails if every chapter ends with the same value.
  EXPECT_EQ(ends, (std::set<int>{0, 100}));
  // The last level leads to the tea shop.
  EXPECT_EQ(DataTable::_level.back()->GetNextId(), 100);
}

TEST_F(ShippedTablesTest, StoryChaptersHaveDiaryPages) {
  EXPECT_GE(DataTable::_story.size(), 7u);
  EXPECT_LE(DataTable::_story.size(), 9u);
  for (const StoryPtr& s : DataTable::_story) {
    EXPECT_TRUE(s->name && !s->name->empty());
    EXPECT_TRUE(s->title && !s->title->empty());
    // value_or turns absent content into an empty text, so the search fails the check and no empty
    // optional is dereferenced.
    EXPECT_NE(s->content.value_or("").find('\n'), std::string::npos);
  }
}

TEST_F(ShippedTablesTest, EveryTeaTypeClimbsFiveGrades) {
  std::map<int, std::vector<TeaPtr>> byType;
  // Grades are collected in table order, so the check of level against g + 1 below also requires
  // each type's rows to stand in rising grade.
  for (const auto& [id, t] : DataTable::tea) byType[t->type].push_back(t);
  EXPECT_GE(byType.size(), 6u);
  bool sellableAtStart = false;
  for (const auto& [type, grades] : byType) {
    // This must be an ASSERT, since grades[0] is read after the loop.
    ASSERT_EQ(grades.size(), 5u) << type;
    for (std::size_t g = 0; g < grades.size(); ++g) {
      const TeaTemplate& t = *grades[g];
      EXPECT_EQ(t.level, static_cast<int>(g) + 1);
      EXPECT_LT(t.cost, t.price) << t.id;
      EXPECT_EQ(t.icon, "tea_" + std::to_string(type) + "_" + std::to_string(g + 1));
      if (g > 0) {
        EXPECT_GT(t.condition, grades[g - 1]->condition) << t.id;
        EXPECT_GT(t.upGrade, grades[g - 1]->upGrade) << t.id;
        // It is the profit per cup that has to rise: a higher price eaten up by a higher cost
        // fails here.
        EXPECT_GT(t.price - t.cost, grades[g - 1]->price - grades[g - 1]->cost) << t.id;
      }
    }
    sellableAtStart = sellableAtStart || grades[0]->condition == 0;
  }
  EXPECT_TRUE(sellableAtStart);
}

TEST_F(ShippedTablesTest, VisitsTalksAndRolesFitTogether) {
  ASSERT_GE(DataTable::_buy.size(), 320u);
  std::set<int> talkGroups;
  for (const TalkPtr& line : DataTable::_talk) {
    talkGroups.insert(line->GetTalkId());
    int speaker = line->GetRoleId();
    EXPECT_TRUE(speaker == 0 || DataTable::role.Contains(speaker)) << line->GetId();
    EXPECT_TRUE(line->content && !line->content->empty()) << line->GetId();
    EXPECT_TRUE(line->GetEnd() == 0 || line->GetEnd() == 100) << line->GetId();
  }
  EXPECT_GE(talkGroups.size(), 30u);

  std::vector<int> groupOrder;
  for (std::size_t i = 0; i < DataTable::_buy.size(); ++i) {
    const BuyTemplate& visit = *DataTable::_buy[i];
    // Visit ids run without a gap from 1001, the value that GetCurBuyId gives on a fresh install.
    ASSERT_EQ(visit.GetId(), 1001 + static_cast<int>(i));
    for (int r : {visit.GetRole1(), visit.GetRole2(), visit.GetRole3()}) {
      EXPECT_TRUE(r == 0 || DataTable::role.Contains(r)) << visit.GetId();
    }
    // One dialogue per visit, carried by the middle customer, who speaks in it.
    EXPECT_EQ(visit.GetTalk1(), 0);
    EXPECT_EQ(visit.GetTalk3(), 0);
    // Group 0 means that the visit has no dialogue, and such visits are left out of groupOrder.
    if (int group = visit.GetTalk2()) {
      ASSERT_TRUE(talkGroups.count(group)) << visit.GetId();
      bool speaks = false;
      for (const TalkPtr& line : TableQueries::GetTalkByTalk(group)) {
        speaks = speaks || line->GetRoleId() == visit.GetRole2();
      }
      EXPECT_TRUE(speaks) << visit.GetId();
      groupOrder.push_back(group);
      // The replayed first 20 visits bring the shop's own dialogues; the girl comes later.
      EXPECT_EQ(i < 20, group <= 20) << visit.GetId();
    }
  }
  // Groups are finished in increasing order, so each must come after the one before it.
  std::vector<int> expected(talkGroups.begin(), talkGroups.end());
  // A set is sorted and holds each group once, so equality means that every dialogue group is used
  // by exactly one visit and that the groups rise from visit to visit.
  EXPECT_EQ(groupOrder, expected);
}

TEST_F(ShippedTablesTest, SomeDialoguesEndWithTheVideoMarker) {
  int marked = 0;
  std::map<int, TalkPtr> lastLine;
  // Each assignment replaces the one before, so the line that remains for a group is its last in
  // table order.
  for (const TalkPtr& line : DataTable::_talk) lastLine[line->GetTalkId()] = line;
  for (const auto& [group, line] : lastLine) marked += line->GetEnd() == 100;
  EXPECT_GT(marked, 0);
  // At least one dialogue must end without the marker, so marking all of them fails as well.
  EXPECT_LT(marked, static_cast<int>(lastLine.size()));
}

TEST_F(ShippedTablesTest, RoleFiguresAreNumberedFromZero) {
  std::set<int> indexes;
  for (const auto& [id, r] : DataTable::role) {
    indexes.insert(r->index);
    EXPECT_FALSE(r->name.empty());
    EXPECT_FALSE(r->icon.empty());
  }
  // No two roles may share an index. With n distinct values, a smallest of 0 and a largest of n -
  // 1, the indexes are exactly 0 to n - 1 without a gap.
  EXPECT_EQ(indexes.size(), DataTable::role.size());
  EXPECT_EQ(*indexes.begin(), 0);
  EXPECT_EQ(*indexes.rbegin(), static_cast<int>(indexes.size()) - 1);
}

}  // namespace
}  // namespace Framework::Data
