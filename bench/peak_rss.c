// peak_rss.c: runs a command and writes its peak resident memory (KB) to a file
//
//   peak_rss OUT COMMAND [ARGS...]; exits as the command does.
//
// A process's peak as the kernel reports it (ru_maxrss) starts from the memory of the process
// it was spawned from: exec counts the old address space's peak in. Spawned straight from a
// benchmark that has loaded the game, the figure would be the benchmark's own. This launcher
// is small, and forks the command afresh, so the peak is the command's.
#include <stdio.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

int main(int argc, char** argv) {
  if (argc < 3) {
    fprintf(stderr, "usage: peak_rss OUT COMMAND [ARGS...]\n");
    return 2;
  }
  pid_t pid = fork();
  if (pid < 0) return 2;
  if (pid == 0) {
    execv(argv[2], argv + 2);
    _exit(127);
  }
  int status = 0;
  struct rusage usage;
  if (wait4(pid, &status, 0, &usage) != pid) return 2;
  FILE* out = fopen(argv[1], "w");
  if (!out) return 2;
  fprintf(out, "%ld\n", usage.ru_maxrss);
  fclose(out);
  return WIFEXITED(status) ? WEXITSTATUS(status) : 2;
}
