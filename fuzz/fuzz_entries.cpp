// fuzz_entries.cpp: feeds arbitrary bytes to each reader of outside data; none may crash or hang
#include "fuzz/fuzz_entries.h"

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>

#include "engine/app/script_runner.h"
#include "engine/core/log.h"
#include "engine/render/draw_list.h"
#include "engine/resources/resources.h"
#include "engine/resources/template.h"
#include "game/platform/real_name_check.h"
#include "game/shell/data_table.h"
#include "engine/backends/headless/headless_platform.h"

namespace fuzz {
namespace {

// Each entry hands raw fuzzer bytes to one parser and ignores what it returns; a crash or hang is
// the signal. Targets() lists the entries by name, and the fuzzer's main picks one from there. One
// process runs many inputs, so entries that touch shared state, such as the tables, the template
// cache or the resource root, clear or restore it around their work.
std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Logs go nowhere: a fuzzer makes millions of bad inputs, each logged once.
void Quiet() {
  // The static initialiser runs once, on the first call of any entry; later calls change nothing.
  static bool done = [] {
    mv::SetLogToStderr(false);
    return true;
  }();
  (void)done;
}

}  // namespace

int Tables(const uint8_t* data, size_t size) {
  Quiet();
  // The first byte selects the table, so an empty input has none, and size - 1 below would wrap
  // around.
  if (size == 0) return 0;
  using Framework::Data::DataTable;
  static const std::string kNames[] = {DataTable::teaName, DataTable::storyName, DataTable::levelName,
                                       DataTable::roleName, DataTable::buyName, DataTable::talkName};
  // A byte of 13 gives 13 % 6 = 1, the story table. The 6 must equal the length of kNames, and
  // reordering the names changes which table a saved input reaches.
  const std::string& table = kNames[data[0] % 6];
  std::string text = Text(data + 1, size - 1);
  DataTable::Reset();
  // The loader gets text for the chosen table alone; for other names it is told there is none.
  DataTable::LoadTextAsset([&](const std::string& name) -> std::optional<std::string> {
    if (name == table) return text;
    return std::nullopt;
  });
  DataTable::Reset();
  return 0;
}

int Template(const uint8_t* data, size_t size) {
  Quiet();
  mv::RegisterTemplate("Fuzz/Template", Text(data, size));
  mv::ClearTemplateCache();
  return 0;
}

int Picture(const uint8_t* data, size_t size) {
  Quiet();
  // A scratch resource folder of its own, so descriptors are read as the game reads them.
  static const std::filesystem::path root = [] {
    // The process id keeps fuzzers running side by side from overwriting each other's picture
    // file.
    auto dir = std::filesystem::temp_directory_path() / ("mv-fuzz-pic-" + std::to_string(getpid()));
    std::filesystem::create_directories(dir / "Pic");
    return dir;
  }();
  static mv::HeadlessPlatform platform(64, 64);
  // The temporary stream is destroyed at the end of this statement, which flushes and closes the
  // file before Present needs it.
  std::ofstream(root / "Pic/fuzz.json", std::ios::binary) << Text(data, size);
  std::filesystem::path before = mv::resources::Root();
  mv::resources::SetRoot(root);
  platform.Renderer()->ClearCaches();  // the picture is read afresh
  mv::DrawList list;
  mv::DrawCommand pic;
  pic.corners[0] = {0, 64};
  pic.corners[1] = {0, 0};
  pic.corners[2] = {64, 0};
  pic.corners[3] = {64, 64};
  pic.width = pic.height = 64;
  pic.color = {1, 1, 1, 1};
  pic.image.picture = "Pic/fuzz";
  list.commands.push_back(pic);
  platform.Present(list);
  mv::resources::SetRoot(before);
  return 0;
}

int IdNumber(const uint8_t* data, size_t size) {
  game::CheckIDCard(Text(data, size));
  return 0;
}

int Script(const uint8_t* data, size_t size) {
  std::istringstream lines(Text(data, size));
  std::string line;
  // The counter also advances on skipped blank lines, so a step keeps its line's number in the
  // text, counted from 1.
  for (int number = 1; std::getline(lines, line); ++number) {
    if (mv::ScriptRunner::LineWords(line).empty()) continue;
    mv::ScriptRunner::ParseStep(line, number, 1);
    mv::ScriptRunner::ParseStep(line, number, 2);
  }
  return 0;
}

const std::vector<Target>& Targets() {
  // The fuzzer's main compares these names with MV_FUZZ_TARGET, so renaming one means changing the
  // build's value too.
  static const std::vector<Target> targets = {
      {"tables", Tables}, {"template", Template}, {"picture", Picture}, {"id_number", IdNumber}, {"script", Script}};
  return targets;
}

}  // namespace fuzz
