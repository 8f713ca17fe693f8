// folder_lock.cpp: the save-folder lock over flock(2)
#include "engine/settings/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>

namespace mv {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& dir, std::string* why) {
  std::filesystem::path file = dir / "prefs.lock";
  auto refuse = [&](const std::string& reason) {
    if (why) *why = reason;
    return nullptr;
  };
  auto cannotLock = [&](int error) {
    return refuse("marivelle cannot lock the save folder " + dir.string() + " (" + file.filename().string() +
                  ": " + std::strerror(error) + "); without the lock a second copy could write there too");
  };
  // NOFOLLOW: a link put in its place cannot make the lock land on some other file.
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
  if (fd < 0) return cannotLock(errno);
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    int error = errno;
    ::close(fd);
    if (error == EWOULDBLOCK)
      return refuse("marivelle is already running with the save folder " + dir.string() + "; close it first");
    return cannotLock(error);
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() { ::close(fd_); }

}  // namespace mv
