// window_run_test.cpp: the window build as a process: no display, and a SIGTERM while it runs
#include <gtest/gtest.h>
#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

extern char** environ;

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

// The game binary in a save folder of its own, its standard error kept in a file.
class WindowRun : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("mv-window-run-" + std::to_string(getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override {
    if (pid > 0) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
    }
    fs::remove_all(dir);
  }
  // Starts the window build with the environment less the variables named in `unset`.
  void Start(const std::vector<std::string>& unset = {}) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      std::string var = *e;
      bool drop = false;
      for (const std::string& name : unset) drop = drop || var.rfind(name + "=", 0) == 0;
      if (!drop) env.push_back(var);
    }
    std::vector<char*> envp;
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);
    std::vector<std::string> args = {MARIVELLE_BINARY, "--prefs", dir.string(), "--log", (dir / "log").string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t files;
    posix_spawn_file_actions_init(&files);
    posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&files, 2, (dir / "stderr").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_EQ(posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()), 0);
    posix_spawn_file_actions_destroy(&files);
  }
  // The exit status, or -1 if it is still running after `limit`.
  int WaitExit(std::chrono::milliseconds limit) {
    auto end = Clock::now() + limit;
    int status = 0;
    while (Clock::now() < end) {
      if (waitpid(pid, &status, WNOHANG) == pid) {
        pid = 0;
        return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return -1;
  }
  std::string Read(const fs::path& file) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  fs::path dir;
  pid_t pid = 0;
};

TEST_F(WindowRun, WithoutADisplayItSaysWhyInOneLineAndFails) {
  Start({"DISPLAY", "WAYLAND_DISPLAY"});
  int code = WaitExit(std::chrono::seconds(20));
  ASSERT_NE(code, -1) << "still running without a display";
  EXPECT_NE(code, 0);
  std::string said = Read(dir / "stderr");
  EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), 1) << said;
  EXPECT_NE(said.find("no display"), std::string::npos) << said;
}

// A SIGTERM as the window opens, as it starts to run and once it has run a while: each ends
// the game at once with status 0 and the settings store closed, its log folded in (no -wal).
TEST_F(WindowRun, ASigtermEndsItWhereverItIsWithTheStoreClosed) {
  if (!std::getenv("DISPLAY") && !std::getenv("WAYLAND_DISPLAY")) GTEST_SKIP() << "no display";
  for (int afterMs : {300, 800, 2500}) {
    SetUp();
    Start();
    std::this_thread::sleep_for(std::chrono::milliseconds(afterMs));
    ASSERT_EQ(kill(pid, SIGTERM), 0);
    int code = WaitExit(std::chrono::seconds(5));
    EXPECT_EQ(code, 0) << "SIGTERM after " << afterMs << " ms: " << Read(dir / "stderr");
    EXPECT_FALSE(fs::exists(dir / "prefs.db-wal")) << "after " << afterMs << " ms";
    TearDown();
  }
}

}  // namespace
