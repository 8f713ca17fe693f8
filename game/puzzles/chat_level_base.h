// chat_level_base.h: the chat-and-red-packet levels: canned texts only fill the chat, red packets win her over
#pragma once
#include <string>

#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

// Levels 17, 27, 41 and 42 share all of this; each names only how many packets it takes, and
// its template gives the phone its moment (who writes, when, about what, in which colours).
// Every bubble is a clone placed one step below the previous one while Content moves up one
// step, so the newest bubble always appears at the same place on screen.
class ChatLevelBase : public LevelBase {
 public:
  static constexpr float kBubbleStep = 100;      // Content units between two bubbles
  static constexpr float kNoticeBelow = 68;      // GetPacket under the newest bubble
  static constexpr float kReplyBelow = 120;      // ReplyObj under the newest bubble
  static constexpr double kReplyPause = 1;       // seconds between the steps of PassResult

  mv::Ref<mv::Button> RedPacket;
  float FristPos = -134;  // anchored y of PacketFrom while the sending panel is open
  float LastPos = -269;   // anchored y of PacketFrom after a packet went out
  mv::Ref<mv::GameObject> PacketFrom;
  mv::Ref<mv::Button> SendPacket;
  mv::Ref<mv::GameObject> RedPacketObj;      // template of a packet bubble
  mv::Ref<mv::GameObject> SendRedPacketObj;  // the sending panel
  mv::Ref<mv::GameObject> Content;
  mv::Ref<mv::GameObject> ReplyObj;
  mv::Ref<mv::GameObject> GetPacket;
  mv::Ref<mv::Button> ShowMsgBtn;
  mv::Ref<mv::GameObject> MsgObj;
  mv::Ref<mv::Button> Button01, Button02, Button03, Button04;
  mv::Ref<mv::GameObject> showMsgObj;  // template of a text bubble, drawn mirrored

  int index = 0;  // bubbles added, texts and packets together
  bool isPassLevel = false;
  int redPacketNum = 0;
  std::string CurrentMsg;
  float CurrentMsgY = 0;

  // Red packets that win her over.
  virtual int PacketsNeeded() const = 0;

  void OpenRrdPacket();
  void SendRedPacket();
  void ShowMsgFrom();
  void ErrorPass1() { SendText("对不起"); }
  void ErrorPass2() { SendText("原谅我"); }
  void ErrorPass3() { SendText("不会有下次了"); }
  void ErrorPass4() { SendText("来亲一个"); }
  void CreateRedPacket(mv::GameObject* obj, bool isMsg);

  void Start() override;

 private:
  void SendText(const std::string& text);
  // The packet-received notice, her reply, then the pass, one second apart.
  mv::Coroutine PassResult();
};
