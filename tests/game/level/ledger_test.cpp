// ledger_test.cpp: every level of the level table is built (template, level component, walkthrough) or listed as unbuilt
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/log.h"
#include "engine/resources/template.h"
#include "game/level/level_base.h"
#include "tests/temp_dir.h"

namespace {

namespace fs = std::filesystem;

// Compares the level table with the files on disk and the list of unbuilt levels, and returns each
// disagreement as a line of text. A listed level must not have both its files yet; an unlisted one
// must have a template that loads silently with a level component, and a walkthrough. Because the
// tree's two roots are passed in, the same check runs on the real folders and on a small temporary
// tree, where tests break one thing at a time and look for the matching line.
struct Tree {
  fs::path resources;  // holds Data/level.json and Level/
  fs::path tests;      // holds walkthroughs/ and game/level/unbuilt_levels.txt
};

// A file that cannot be opened reads as an empty string. A missing unbuilt list therefore counts
// as an empty one, while a missing level table makes the JSON parse throw.
std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// Pads to the width used in walkthrough names: 7 gives "07", 12 stays "12".
std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

// Level number → prefab, from the level table.
std::map<int, std::string> LevelRows(const fs::path& table) {
  // Ordered by number, so problems come out in level order. If an id occurs twice, the later row
  // wins.
  std::map<int, std::string> rows;
  for (const auto& row : nlohmann::json::parse(ReadFile(table)))
    rows[std::stoi(row.at("id").get<std::string>())] = row.at("prefab").get<std::string>();
  return rows;
}

// The listed numbers; a line that is neither a comment nor a number is a problem.
std::set<int> ReadUnbuilt(const fs::path& list, std::vector<std::string>& problems) {
  std::set<int> listed;
  std::istringstream in(ReadFile(list));
  std::string line;
  // Comments and blank lines count too, so k matches the line number an editor shows.
  for (int k = 1; std::getline(in, line); ++k) {
    // Trimming \r lets a list with Windows line endings parse. On a blank line the search returns
    // npos and the erase empties the line.
    line.erase(0, line.find_first_not_of(" \t\r"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (line.empty() || line[0] == '#') continue;
    try {
      std::size_t used = 0;
      int n = std::stoi(line, &used);
      // stoi stops at the first character that is not a digit: "12a" gives 12 with used = 2 of 3.
      // The throw sends such a line to the same handler as text that stoi rejects itself.
      if (used != line.size()) throw std::invalid_argument(line);
      if (!listed.insert(n).second) problems.push_back("level " + line + " is on the unbuilt list twice");
    } catch (const std::exception&) {
      problems.push_back("unbuilt list line " + std::to_string(k) + ": '" + line + "' is not a level number");
    }
  }
  return listed;
}

// What level `id` lacks of a built level; empty when it is complete.
std::vector<std::string> Missing(const Tree& tree, int id, const std::string& prefab) {
  std::vector<std::string> missing;
  fs::path tpl = tree.resources / "Level" / (prefab + ".json");
  if (!fs::exists(tpl)) {
    missing.push_back("the template " + tpl.string());
  } else {
    // Collects what the build logs, since any log line counts as a fault. Output to stderr is off
    // meanwhile, because the fault tests provoke such messages on purpose.
    mv::LogCapture log;
    mv::SetLogToStderr(false);
    std::string error;
    // With exceptions turned off, broken JSON comes back as a discarded value, so it can be
    // reported as this level's problem without ending the whole run.
    nlohmann::json j = nlohmann::json::parse(ReadFile(tpl), nullptr, false);
    std::unique_ptr<mv::GameObject> root;
    if (j.is_discarded()) error = "not valid JSON";
    else root = mv::BuildTemplate(j, "Level/" + prefab, error);
    mv::SetLogToStderr(true);
    if (!root || !log.Text().empty())
      missing.push_back("a template that loads without a log line (" + error + log.Text() + ")");
    else if (!root->GetComponent<LevelBase>())
      missing.push_back("a level component (derived from LevelBase) on the root of " + tpl.string());
  }
  // Checked whatever the template's result, so a level that lacks both is reported for both in one
  // run.
  fs::path walk = tree.tests / "walkthroughs" / ("level" + TwoDigits(id) + ".txt");
  if (!fs::exists(walk)) missing.push_back("the walkthrough " + walk.string());
  return missing;
}

// Looks only at whether the two files exist. A listed level may have a template that does not load
// yet, and it is never loaded here.
bool Built(const Tree& tree, int id, const std::string& prefab) {
  return fs::exists(tree.resources / "Level" / (prefab + ".json")) &&
         fs::exists(tree.tests / "walkthroughs" / ("level" + TwoDigits(id) + ".txt"));
}

std::vector<std::string> LedgerProblems(const Tree& tree) {
  std::vector<std::string> problems;
  std::map<int, std::string> rows = LevelRows(tree.resources / "Data" / "level.json");
  // Faults in the list itself are added to problems first, ahead of those of single levels.
  std::set<int> unbuilt = ReadUnbuilt(tree.tests / "game" / "level" / "unbuilt_levels.txt", problems);
  for (int n : unbuilt)
    if (!rows.count(n)) problems.push_back("level " + std::to_string(n) + " is on the unbuilt list but not in the level table");
  for (const auto& [id, prefab] : rows) {
    std::string n = std::to_string(id);
    if (unbuilt.count(id)) {
      if (Built(tree, id, prefab)) problems.push_back("level " + n + " is built: remove " + n + " from the unbuilt list");
      // A listed level with only one of its files is work in progress and not a problem.
      continue;
    }
    for (const std::string& m : Missing(tree, id, prefab)) problems.push_back("level " + n + " lacks " + m);
  }
  return problems;
}

std::string Joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += l + "\n";
  return out;
}

TEST(Ledger, EveryLevelIsBuiltOrListedAsUnbuilt) {
  std::vector<std::string> problems = LedgerProblems({MARIVELLE_RESOURCE_DIR, MARIVELLE_TEST_DIR});
  EXPECT_TRUE(problems.empty()) << Joined(problems);
}

// A small tree of our own, to show each fault the ledger must name.
class LedgerFaultTest : public ::testing::Test {
 protected:
  // The sound starting tree: level 1 is complete and level 2 is listed as unbuilt. Each fault test
  // changes it from here.
  void SetUp() override {
    Write("resources/Data/level.json", R"([{"id": "1", "prefab": "Level1"}, {"id": "2", "prefab": "Level2"}])");
    Write("resources/Level/Level1.json", R"({"name": "Level1", "components": [{"type": "NullLevel"}]})");
    Write("tests/walkthroughs/level01.txt", "# level01.txt\n");
    Write("tests/game/level/unbuilt_levels.txt", "# unbuilt\n2\n");
  }
  void Write(const std::string& rel, const std::string& text) {
    fs::create_directories((root / rel).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // ledger reads it.
    std::ofstream(root / rel, std::ios::binary) << text;
  }
  std::string Problems() { return Joined(LedgerProblems({root / "resources", root / "tests"})); }
  // A folder of this process's own, so two suites running at once never share one.
  TempDir scratch{"marivelle-ledger"};
  // Must stay below scratch: members are initialised in declaration order, and this refers into
  // it.
  const fs::path& root = scratch.path();
};

TEST_F(LedgerFaultTest, ACompleteTreeHasNoProblems) { EXPECT_EQ(Problems(), ""); }

struct Fault {
  const char* name;
  const char* file;  // relative to the tree; written with `text`, or removed when text is null
  const char* text;
  const char* said;  // part of the problem the ledger must report
};
class LedgerFaults : public LedgerFaultTest, public ::testing::WithParamInterface<Fault> {};

TEST_P(LedgerFaults, AreNamed) {
  if (GetParam().text) Write(GetParam().file, GetParam().text);
  else fs::remove(root / GetParam().file);
  // Searches for a part of the text, because the full line can hold temporary paths and parser
  // messages.
  EXPECT_NE(Problems().find(GetParam().said), std::string::npos) << Problems();
}

// Each case alters one file. The list cases keep the entry 2, since without it level 2 would be
// reported as lacking its files as well.
INSTANTIATE_TEST_SUITE_P(
    Ledger, LedgerFaults,
    ::testing::Values(
        Fault{"NoTemplate", "resources/Level/Level1.json", nullptr, "level 1 lacks the template"},
        Fault{"NoWalkthrough", "tests/walkthroughs/level01.txt", nullptr, "level 1 lacks the walkthrough"},
        Fault{"TornTemplate", "resources/Level/Level1.json", "{\"name\": ", "not valid JSON"},
        Fault{"UnknownField", "resources/Level/Level1.json",
              R"({"name": "Level1", "components": [{"type": "NullLevel", "nosuch": 1}]})", "loads without a log line"},
        Fault{"NoLevelComponent", "resources/Level/Level1.json", R"({"name": "Level1"})", "a level component"},
        Fault{"NotInTable", "tests/game/level/unbuilt_levels.txt", "# unbuilt\n2\n63\n", "level 63 is on the unbuilt list but not"},
        Fault{"NotANumber", "tests/game/level/unbuilt_levels.txt", "# unbuilt\n2\nseven\n", "'seven' is not a level number"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LedgerFaultTest, AListedLevelWithTemplateAndWalkthroughMustLeaveTheList) {
  Write("resources/Level/Level2.json", R"({"name": "Level2", "components": [{"type": "NullLevel"}]})");
  EXPECT_EQ(Problems(), "");  // a template alone is not yet a built level
  // The second file completes level 2 while it is still listed, so the exact comparison expects
  // this one problem and no other.
  Write("tests/walkthroughs/level02.txt", "# level02.txt\n");
  EXPECT_EQ(Problems(), "level 2 is built: remove 2 from the unbuilt list\n");
}

}  // namespace
