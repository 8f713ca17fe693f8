// temp_dir.h: a fresh folder for one test, removed with everything in it afterwards
#pragma once
#include <gtest/gtest.h>
#include <stdlib.h>
#include <unistd.h>
#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

#include <filesystem>
#include <string>
#include <system_error>

// This process's id, for names parallel tests must not share. Under node getpid() is the same
// in every process, so node's own id is asked for.
inline int TestProcessId() {
#ifdef __EMSCRIPTEN__
  return EM_ASM_INT({ return process.pid; });
#else
  return getpid();
#endif
}

// mkdtemp's names come from the clock, which a node program reads in whole milliseconds: the
// process id in the name keeps apart the folders of tests started together.
class TempDir {
 public:
  explicit TempDir(const std::string& prefix = "mv-test") {
    std::string name = prefix + "-" + std::to_string(TestProcessId()) + "-XXXXXX";
    std::string pattern = (std::filesystem::path(testing::TempDir()) / name).string();
    path_ = mkdtemp(pattern.data());
  }
  ~TempDir() {
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};
