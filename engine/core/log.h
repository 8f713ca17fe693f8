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

// Opens (appends to) the log file; until then lines go to stderr only.
void SetLogFile(const std::string& path);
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
