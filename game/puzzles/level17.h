// level17.h: level 17, she is upset: one red packet wins her over
#pragma once
#include "game/puzzles/chat_level_base.h"

class Level17 : public ChatLevelBase {
 public:
  static constexpr int MAX_PACKET_NUM = 1;
  int PacketsNeeded() const override { return MAX_PACKET_NUM; }
};
