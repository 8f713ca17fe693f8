// log.cpp: the log, one line per call, to stderr, the log file and an optional sink
#include "engine/core/log.h"

#include <cstdio>
#include <mutex>

namespace mv {
namespace {

struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStderr = true;
  LogSink sink;
};

LogState& State() {
  static LogState state;
  return state;
}

const char* Prefix(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  if (s.file) {
    std::fprintf(s.file, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
    std::fflush(s.file);
  }
  if (s.sink) s.sink(level, line);
}

void LogInfo(std::string_view line) { Log(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Log(LogLevel::Warning, line); }
void LogError(std::string_view line) { Log(LogLevel::Error, line); }

void SetLogFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
}

void SetLogToStderr(bool on) {
  std::lock_guard lock(State().mutex);
  State().toStderr = on;
}

void SetLogSink(LogSink sink) {
  std::lock_guard lock(State().mutex);
  State().sink = std::move(sink);
}

LogCapture::LogCapture() {
  SetLogSink([this](LogLevel level, std::string_view line) {
    text_.append(line).push_back('\n');
    ++counts_[static_cast<int>(level)];
  });
}

LogCapture::~LogCapture() { SetLogSink(nullptr); }

}  // namespace mv
