// main.cpp: the marivelle binary: parses the options and hands the game to the host
#include <cstdio>

#include "engine/app/host.h"
#include "game/game_hooks.h"

int main(int argc, char** argv) {
  mv::HostOptions options;
  std::string error;
  if (!mv::ParseHostOptions(argc, argv, options, error)) {
    std::fprintf(stderr, "%s\n%s", error.c_str(), mv::HostUsage());
    return 2;
  }
  if (options.help) {
    std::printf("%s", mv::HostUsage());
    return 0;
  }
  mv::GameHooks hooks = MakeGameHooks();
  return mv::RunHost(options, hooks);
}
