// folder_lock.h: an exclusive hold on a save folder, so two running copies never share one
#pragma once
#include <filesystem>
#include <memory>
#include <string>

namespace mv {

// Held for as long as the object lives (an advisory lock on DIR/prefs.lock, released by the
// system if the process dies). Acquire returns null when the folder is not held: another
// process holds it, or the lock cannot be taken at all (the lock file cannot be opened or
// locked), which is refused as well, since a lock that holds nothing lets two copies in.
// `why`, if given, then says which, as a sentence for the player.
class FolderLock {
 public:
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& dir, std::string* why = nullptr);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace mv
