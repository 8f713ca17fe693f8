// level41.h: level 41, a little sulk: three red packets; texts in between do not count
#pragma once
#include "game/puzzles/chat_level_base.h"

class Level41 : public ChatLevelBase {
 public:
  static constexpr int MAX_PACKET_NUM = 3;
  int PacketsNeeded() const override { return MAX_PACKET_NUM; }
};
