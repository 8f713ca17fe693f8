// log.h: info / warning / error lines to stderr and to the log file
#pragma once
#include <functional>
#include <string>
#include <string_view>

namespace mv {

enum class LogLevel { Info, Warning, Error };

void LogInfo(std::string_view line);
void LogWarning(std::string_view line);
void LogError(std::string_view line);
void Log(LogLevel level, std::string_view line);

// Opens (appends to) the log file and writes a separator line that starts the run; until then
// lines go to stderr only. Every line in the file carries its local date and time.
void SetLogFile(const std::string& path);
// A line for the log file (and the sink) only: a library's own chatter, not for the console.
void LogToFileOnly(std::string_view line);
// Runs `fn` with the process's stderr going to a buffer, and returns what was written there
// (libraries that print straight to stderr, such as ALSA without a sound card).
std::string CaptureStderr(const std::function<void()>& fn);
// When false, nothing goes to stderr (tests that provoke errors on purpose).
void SetLogToStderr(bool on);

// Every line is also handed to the sink while one is installed (tests read the log this way).
using LogSink = std::function<void(LogLevel, std::string_view)>;
void SetLogSink(LogSink sink);

// Collects the lines logged during its lifetime, for tests.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  const std::string& Text() const { return text_; }
  bool Contains(std::string_view part) const { return text_.find(part) != std::string::npos; }
  int Count(LogLevel level) const { return counts_[static_cast<int>(level)]; }

 private:
  std::string text_;
  int counts_[3] = {0, 0, 0};
};

}  // namespace mv
