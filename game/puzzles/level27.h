// level27.h: level 27, upset again: she answers only the second red packet
#pragma once
#include "game/puzzles/chat_level_base.h"

class Level27 : public ChatLevelBase {
 public:
  static constexpr int MAX_PACKET_NUM = 2;
  int PacketsNeeded() const override { return MAX_PACKET_NUM; }
};
