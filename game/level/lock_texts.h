// lock_texts.h: what a tap on a locked level or diary tells the player
#pragma once
#include <string>

// Level n opens once level n - 1 is passed.
inline std::string LockedLevelText(int level) {
  return level > 1 ? "通关第" + std::to_string(level - 1) + "关后解锁" : "还没有解锁";
}
// A chapter's diary opens once its last level is passed.
inline std::string LockedDiaryText(int lastLevel) {
  return "通关第" + std::to_string(lastLevel) + "关后解锁这篇日记";
}
inline constexpr const char* NO_LEVELS_DIARY_TEXT = "这篇日记还没有解锁";
