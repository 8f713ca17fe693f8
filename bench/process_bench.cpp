// process_bench.cpp: the game binary run as a whole process: a one-frame screenshot to exit,
// and the peak resident memory and the disk syncs of a drawn minute in the tea shop
//
// Each run is a child process; its time is the wall clock from spawn to exit and its memory
// the kernel's own account of its peak (ru_maxrss), taken by a small launcher (peak_rss.c)
// so that this benchmark's own memory is not counted in. Its syncs of the saved game
// are counted by the kill test's shim (tests/game/story/sync_kill.c), preloaded where built.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern char** environ;

namespace {

struct Run {
  bool ok = false;
  double seconds = 0;
  double peakMb = 0;
  int syncs = -1;  // fsyncs of the saved game's files; -1 where the shim is not built
};

// How many syncs the shim logged for the files of the settings store.
int CountStoreSyncs(const std::filesystem::path& log) {
  std::ifstream in(log);
  int syncs = 0;
  for (std::string line; std::getline(in, line);) syncs += line.find(" prefs.db") != std::string::npos;
  return syncs;
}

// Runs the game binary with `args`, its output thrown away, in a fresh save folder.
Run RunGame(std::vector<std::string> args) {
  std::filesystem::path prefs = std::filesystem::temp_directory_path() /
                                ("marivelle-bench-" + std::to_string(getpid()));
  std::filesystem::remove_all(prefs);
  std::filesystem::path peakFile = prefs.string() + ".peak";
  args.insert(args.begin(), {MARIVELLE_PEAK_RSS, peakFile.string(), MARIVELLE_BINARY});
  args.insert(args.end(), {"--prefs", prefs.string(), "--log", (prefs / "log").string()});
  std::vector<char*> argv;
  for (std::string& a : args) argv.push_back(a.data());
  argv.push_back(nullptr);
  std::vector<std::string> env;
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  std::filesystem::path syncLog = prefs.string() + ".syncs";
#ifdef MARIVELLE_SYNC_SHIM
  env.push_back(std::string("LD_PRELOAD=") + MARIVELLE_SYNC_SHIM);
  env.push_back("MV_SYNC_LOG=" + syncLog.string());
#endif
  std::vector<char*> envp;
  for (std::string& e : env) envp.push_back(e.data());
  envp.push_back(nullptr);
  posix_spawn_file_actions_t files;
  posix_spawn_file_actions_init(&files);
  posix_spawn_file_actions_addopen(&files, 1, "/dev/null", O_WRONLY, 0);
  posix_spawn_file_actions_addopen(&files, 2, "/dev/null", O_WRONLY, 0);
  Run run;
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  if (posix_spawn(&pid, argv[0], &files, nullptr, argv.data(), envp.data()) == 0) {
    int status = 0;
    if (waitpid(pid, &status, 0) == pid) {
      run.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
      long peakKb = 0;
      run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0 && (std::ifstream(peakFile) >> peakKb);
      run.peakMb = static_cast<double>(peakKb) / 1024.0;
    }
  }
  posix_spawn_file_actions_destroy(&files);
#ifdef MARIVELLE_SYNC_SHIM
  run.syncs = CountStoreSyncs(syncLog);
#endif
  std::filesystem::remove_all(prefs);
  std::filesystem::remove(syncLog);
  std::filesystem::remove(peakFile);
  return run;
}

void Report(benchmark::State& state, const Run& run) {
  if (!run.ok) state.SkipWithError("the game exited with an error");
  state.SetIterationTime(run.seconds);
  state.counters["peak_MB"] = run.peakMb;
  if (run.syncs >= 0) state.counters["store_syncs"] = run.syncs;
}

// --screenshot of one screen, from start to exit.
void BM_ScreenshotRun(benchmark::State& state, std::string open) {
  std::string out = (std::filesystem::temp_directory_path() / ("marivelle-bench-" + std::to_string(getpid()) + ".png")).string();
  for (auto _ : state) Report(state, RunGame({"--screenshot", out, "--open", open, "--size", "720x1280"}));
  std::filesystem::remove(out);
}
BENCHMARK_CAPTURE(BM_ScreenshotRun, TeaUI, std::string("UI/TeaUI"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);
BENCHMARK_CAPTURE(BM_ScreenshotRun, StartUI, std::string("UI/StartUI"))
    ->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5);

// A minute of game time in the tea shop, every frame drawn.
void BM_TeaShopMinuteDrawn(benchmark::State& state) {
  for (auto _ : state)
    Report(state, RunGame({"--headless", "--draw", "--seed", "1", "--script", MARIVELLE_BENCH_DIR "/tea_60s.txt"}));
}
BENCHMARK(BM_TeaShopMinuteDrawn)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
