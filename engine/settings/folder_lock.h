// folder_lock.h: an exclusive hold on a save folder, so two running copies never share one
#pragma once
#include <filesystem>
#include <memory>

namespace mv {

// Held for as long as the object lives (an advisory lock on DIR/prefs.lock, released by the
// system if the process dies). Acquire returns null when another process holds the folder.
class FolderLock {
 public:
  static std::unique_ptr<FolderLock> Acquire(const std::filesystem::path& dir);
  ~FolderLock();
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;

 private:
  explicit FolderLock(int fd) : fd_(fd) {}
  int fd_;
};

}  // namespace mv
