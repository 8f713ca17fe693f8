// log_test.cpp: the log file's run separator and time stamps, and console chatter kept to the file
#include "engine/core/log.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <vector>

namespace mv {
namespace {

// Checks what the logger writes to its file and what it lets through to stderr. The first test
// sends two runs to one file, reads it back through this helper and sorts its lines into
// separators and stamped lines. The other tests wrap their output in CaptureStderr and compare the
// text caught. The log file and the stderr switch are shared by the whole process, so the first
// test redirects one and turns the other back on before it ends.
std::vector<std::string> Lines(const std::filesystem::path& file) {
  std::ifstream in(file);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

TEST(Log, EachRunStartsWithASeparatorAndEveryLineHasItsTime) {
  auto file = std::filesystem::temp_directory_path() / "mv_log_test.log";
  // A file left behind by an earlier run would add its own separators and lines to the counts.
  std::filesystem::remove(file);
  SetLogToStderr(false);
  for (int run = 0; run < 2; ++run) {
    SetLogFile(file.string());
    LogInfo("started");
    LogError("went wrong");
  }
  // The log leaves the file before it is read and removed, so no later line lands in it.
  SetLogFile("/dev/null");
  SetLogToStderr(true);
  std::vector<std::string> lines = Lines(file);
  std::filesystem::remove(file);
  const std::regex stamped(R"(\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\.\d{3} \[(info|error)\] .+)");
  int separators = 0, stampedLines = 0;
  for (const std::string& l : lines) {
    if (l.find("a new run") != std::string::npos) ++separators;
    else if (std::regex_match(l, stamped)) ++stampedLines;
    else EXPECT_TRUE(l.empty()) << "neither a separator nor a stamped line: " << l;
  }
  EXPECT_EQ(separators, 2);
  // 2 runs × (1 info + 1 error) = 4; the first run's lines survive the second SetLogFile.
  EXPECT_EQ(stampedLines, 4);
}

TEST(Log, LinesALibraryPrintsToStderrAreCapturedAndStderrComesBack) {
  std::string caught = CaptureStderr([] {
    std::fprintf(stderr, "ALSA lib confmisc.c:767:(parse_card) cannot find card '0'\n");
    std::fprintf(stderr, "ALSA lib pcm.c:2664:(snd_pcm_open_noupdate) Unknown PCM default\n");
  });
  EXPECT_NE(caught.find("cannot find card '0'"), std::string::npos);
  EXPECT_NE(caught.find("Unknown PCM default"), std::string::npos);
  // The next capture sees only its own lines.
  EXPECT_EQ(CaptureStderr([] { std::fprintf(stderr, "x"); }), "x");
}

TEST(Log, FileOnlyLinesReachTheSinkButNotTheConsole) {
  LogCapture log;
  std::string console = CaptureStderr([] { LogToFileOnly("audio: ALSA lib says hello"); });
  EXPECT_TRUE(log.Contains("ALSA lib says hello"));
  EXPECT_EQ(console, "");
}

}  // namespace
}  // namespace mv
