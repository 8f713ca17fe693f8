// folder_lock.cpp: the save-folder lock over flock(2)
#include "engine/settings/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace mv {

std::unique_ptr<FolderLock> FolderLock::Acquire(const std::filesystem::path& dir) {
  std::filesystem::path file = dir / "prefs.lock";
  int fd = ::open(file.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
  // A folder where not even the lock file can be made cannot be shared either.
  if (fd < 0) return std::unique_ptr<FolderLock>(new FolderLock(-1));
  if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
    ::close(fd);
    return nullptr;
  }
  return std::unique_ptr<FolderLock>(new FolderLock(fd));
}

FolderLock::~FolderLock() {
  if (fd_ >= 0) ::close(fd_);
}

}  // namespace mv
