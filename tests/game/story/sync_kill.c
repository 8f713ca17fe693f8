/* sync_kill.c: an LD_PRELOAD shim that counts fsync/fdatasync calls and SIGKILLs the process at the N-th */
/*
 * MV_SYNC_KILL_AT=N      kill at the N-th sync (counted from 1 over the whole process); unset or 0: never
 * MV_SYNC_KILL_AFTER=1   kill once the N-th sync has returned from the kernel instead of before it reaches it
 * MV_SYNC_LOG=FILE       append one line per sync: its number and the name of the file synced
 *
 * SQLite on Linux makes its files durable with fdatasync (fsync where that is missing) and
 * syncs the folder with fsync; F_FULLFSYNC exists only on Apple systems, which do not take
 * LD_PRELOAD, so fcntl is left alone.
 */
#define _GNU_SOURCE
#include <dlfcn.h>
#include <fcntl.h>
#include <signal.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <unistd.h>

typedef int (*SyncFn)(int);

static int syncCount;

static void Log(int n, int fd) {
  const char* log = getenv("MV_SYNC_LOG");
  if (!log || !*log) return;
  char link[64], target[512];
  snprintf(link, sizeof link, "/proc/self/fd/%d", fd);
  ssize_t size = readlink(link, target, sizeof target - 1);
  target[size > 0 ? size : 0] = '\0';
  const char* name = strrchr(target, '/');
  char line[600];
  int length = snprintf(line, sizeof line, "%d %s\n", n, name ? name + 1 : target);
  int out = open(log, O_WRONLY | O_APPEND | O_CREAT | O_CLOEXEC, 0600);
  if (out < 0) return;
  if (write(out, line, (size_t)length) != length) { /* the log is only a help to read failures */ }
  close(out);
}

/* Numbers the sync, kills before it when asked, runs it, and kills after it when asked. */
static int Sync(const char* name, int fd) {
  static SyncFn real[2];
  int which = strcmp(name, "fsync") == 0 ? 0 : 1;
  if (!real[which]) real[which] = (SyncFn)dlsym(RTLD_NEXT, name);
  int n = __atomic_add_fetch(&syncCount, 1, __ATOMIC_SEQ_CST);
  Log(n, fd);
  const char* at = getenv("MV_SYNC_KILL_AT");
  const char* after = getenv("MV_SYNC_KILL_AFTER");
  int killHere = at && atoi(at) == n;
  int killAfter = after && strcmp(after, "1") == 0;
  if (killHere && !killAfter) raise(SIGKILL);
  int rc = real[which](fd);
  if (killHere) raise(SIGKILL);
  return rc;
}

int fsync(int fd) { return Sync("fsync", fd); }
int fdatasync(int fd) { return Sync("fdatasync", fd); }
