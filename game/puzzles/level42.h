// level42.h: level 42, she answers one red packet at once
#pragma once
#include "game/puzzles/chat_level_base.h"

class Level42 : public ChatLevelBase {
 public:
  static constexpr int MAX_PACKET_NUM = 1;
  int PacketsNeeded() const override { return MAX_PACKET_NUM; }
};
