// chat_level_base.cpp: the chat-and-red-packet levels: panels, bubbles, and her answer
#include "game/puzzles/chat_level_base.h"

#include "engine/core/clone.h"
#include "engine/core/registration.h"
#include "engine/time/coroutine.h"
#include "engine/ui/button.h"
#include "engine/ui/label.h"

MV_COMPONENT(ChatLevelBase, LevelBase) {
  MV_CLICK(RedPacket, OpenRrdPacket);
  MV_CLICK(SendPacket, SendRedPacket);
  MV_CLICK(ShowMsgBtn, ShowMsgFrom);
  MV_CLICK(Button01, ErrorPass1);
  MV_CLICK(Button02, ErrorPass2);
  MV_CLICK(Button03, ErrorPass3);
  MV_CLICK(Button04, ErrorPass4);
  MV_PART(PacketFrom);
  MV_PART(RedPacketObj);
  MV_PART(SendRedPacketObj);
  MV_PART(Content);
  MV_PART(ReplyObj);
  MV_PART(GetPacket);
  MV_PART(MsgObj);
  MV_PART(showMsgObj);
  MV_FIELD(index);
  MV_FIELD(isPassLevel);
  MV_FIELD(redPacketNum);
  MV_METHOD(OpenRrdPacket);
  MV_METHOD(SendRedPacket);
  MV_METHOD(ShowMsgFrom);
  MV_METHOD(ErrorPass1);
  MV_METHOD(ErrorPass2);
  MV_METHOD(ErrorPass3);
  MV_METHOD(ErrorPass4);
}

namespace {
void Hide(const mv::Ref<mv::GameObject>& o) {
  if (o) o->SetActive(false);
}
void MoveToY(const mv::Ref<mv::GameObject>& o, float y) {
  if (o) o->SetAnchoredPosition({o->anchoredPosition().x, y});
}
}  // namespace

void ChatLevelBase::Start() {
  for (const auto* o : {&MsgObj, &RedPacketObj, &SendRedPacketObj, &ReplyObj, &GetPacket, &showMsgObj})
    Hide(*o);
}

void ChatLevelBase::OpenRrdPacket() {
  if (isPassLevel) return;
  // PacketFrom moves up for the open panel here and SendRedPacket moves it back down; only y
  // changes.
  MoveToY(PacketFrom, FristPos);
  if (SendRedPacketObj) SendRedPacketObj->SetActive(true);
  Hide(MsgObj);
}

// Needs no lock test: once the chat is locked the panel that holds the button cannot open.
void ChatLevelBase::SendRedPacket() {
  MoveToY(PacketFrom, LastPos);
  Hide(SendRedPacketObj);
  CreateRedPacket(RedPacketObj.get(), false);
}

// Opens also after the lock: the texts then do nothing.
void ChatLevelBase::ShowMsgFrom() {
  if (MsgObj) MsgObj->SetActive(true);
  Hide(SendRedPacketObj);
}

void ChatLevelBase::SendText(const std::string& text) {
  if (isPassLevel) return;
  // CurrentMsg must be set before CreateRedPacket, which reads the bubble's text from it.
  CurrentMsg = text;
  Hide(MsgObj);
  CreateRedPacket(showMsgObj.get(), true);
}

void ChatLevelBase::CreateRedPacket(mv::GameObject* obj, bool isMsg) {
  if (!obj) return;
  mv::GameObject* bubble = mv::Instantiate(obj, obj->parent());
  bubble->SetLocalPosition(obj->localPosition() + mv::Vec3{0, index * -kBubbleStep, 0});
  bubble->SetLocalEulerAngles({0, 0, 0});
  bubble->SetLocalScale({1, 1, 1});
  if (isMsg) {
    // The text bubble template is laid out for her side; mirrored, it is the player's.
    bubble->SetLocalScale({-1, 1, 1});
    if (auto* label = bubble->GetComponentInChildren<mv::Label>(true)) label->SetText(CurrentMsg);
  } else {
    ++redPacketNum;
  }
  CurrentMsgY = bubble->anchoredPosition().y;
  bubble->SetActive(true);
  if (Content) Content->SetAnchoredPosition(Content->anchoredPosition() + mv::Vec2{0, kBubbleStep});
  ++index;
  if (redPacketNum == PacketsNeeded()) {
    isPassLevel = true;
    // She has been won over: her answer is not cut off by the clock.
    PassAfter(PassResult());
  }
}

mv::Coroutine ChatLevelBase::PassResult() {
  co_await mv::WaitForSeconds{kReplyPause};
  if (GetPacket) {
    GetPacket->SetActive(true);
    MoveToY(GetPacket, CurrentMsgY - kNoticeBelow);
  }
  co_await mv::WaitForSeconds{kReplyPause};
  if (ReplyObj) {
    ReplyObj->SetActive(true);
    MoveToY(ReplyObj, CurrentMsgY - kReplyBelow);
  }
  co_await mv::WaitForSeconds{kReplyPause};
}
