// log.cpp: the log, one line per call, to stderr, the log file and an optional sink
#include "engine/core/log.h"

#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <mutex>

namespace mv {
namespace {

// Sends each line to stderr, the log file and the sink, in that order, using one process-wide
// state guarded by its mutex. LogToFileOnly takes the same path without stderr. The sink is called
// while the mutex is held, so it must not log or change the log settings itself. LogCapture is
// built on that sink.
struct LogState {
  std::mutex mutex;
  FILE* file = nullptr;
  bool toStderr = true;
  LogSink sink;
};

// Created on first use, so other units can log even during static initialisation.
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

// "2025-03-01 14:05:09.042", local time.
std::string Stamp() {
  auto now = std::chrono::system_clock::now();
  std::time_t t = std::chrono::system_clock::to_time_t(now);
  int ms = static_cast<int>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm local{};
  localtime_r(&t, &local);
  char text[40];
  std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  // Continues at the end of the strftime text; the padding turns 42 ms into ".042".
  std::snprintf(text + n, sizeof text - n, ".%03d", ms);
  return text;
}

void ToFile(LogState& s, const char* prefix, std::string_view line) {
  if (!s.file) return;
  // A string_view need not end in a null character, so its length is passed along.
  std::fprintf(s.file, "%s [%s] %.*s\n", Stamp().c_str(), prefix, static_cast<int>(line.size()), line.data());
  std::fflush(s.file);
}

}  // namespace

void Log(LogLevel level, std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  if (s.toStderr) std::fprintf(stderr, "[%s] %.*s\n", Prefix(level), static_cast<int>(line.size()), line.data());
  ToFile(s, Prefix(level), line);
  if (s.sink) s.sink(level, line);
}

void LogToFileOnly(std::string_view line) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  ToFile(s, Prefix(LogLevel::Info), line);
  if (s.sink) s.sink(LogLevel::Info, line);
}

// Swaps the descriptor rather than the stream, which also catches code that writes to it directly.
// If the redirection cannot be set up, fn still runs and the result is empty.
std::string CaptureStderr(const std::function<void()>& fn) {
  // Pushes out earlier text first, so that it is not captured.
  std::fflush(stderr);
  FILE* buffer = std::tmpfile();
  int saved = buffer ? dup(STDERR_FILENO) : -1;
  if (saved < 0 || dup2(fileno(buffer), STDERR_FILENO) < 0) {
    if (saved >= 0) close(saved);
    if (buffer) std::fclose(buffer);
    fn();
    return {};
  }
  fn();
  // Must come before the descriptor is restored, or buffered text would miss the capture.
  std::fflush(stderr);
  dup2(saved, STDERR_FILENO);
  close(saved);
  std::string text;
  std::rewind(buffer);
  char chunk[512];
  for (std::size_t n; (n = std::fread(chunk, 1, sizeof chunk, buffer)) > 0;) text.append(chunk, n);
  std::fclose(buffer);
  return text;
}

void LogInfo(std::string_view line) { Log(LogLevel::Info, line); }
void LogWarning(std::string_view line) { Log(LogLevel::Warning, line); }
void LogError(std::string_view line) { Log(LogLevel::Error, line); }

void SetLogFile(const std::string& path) {
  LogState& s = State();
  std::lock_guard lock(s.mutex);
  // Only one file is open at a time. If the new one cannot be opened, file is null and ToFile
  // skips it.
  if (s.file) std::fclose(s.file);
  s.file = std::fopen(path.c_str(), "a");
  if (s.file) {
    std::fprintf(s.file, "\n======== %s  a new run ========\n", Stamp().c_str());
    std::fflush(s.file);
  }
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

// The sink holds a pointer to this object, so it has to go before the members do. No earlier sink
// is put back, so captures must not be nested.
LogCapture::~LogCapture() { SetLogSink(nullptr); }

}  // namespace mv
