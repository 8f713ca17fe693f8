// diary_ui.h: the diary page of one story chapter
#pragma once
#include "engine/core/object.h"
#include "game/shell/data_table.h"
#include "game/shell/ui_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

class DiaryUI : public UIBase {
 public:
  static inline const std::string kNoDiaryTitle = "日记还锁着呢";
  static inline const std::string kNoDiaryText = "还没有解锁的日记哦。\n通关一章的全部关卡，\n就能翻开它的日记。";

  // Set by the template.
  mv::Ref<mv::Label> titleText;
  mv::Ref<mv::Label> contentText;
  mv::Ref<mv::Button> backBtn;

  // Fills the page and wires the back button to the story screen. Every chapter after the
  // first also starts a rewarded video, whose outcome changes nothing.
  void InitDiary(const Framework::Data::StoryPtr& story);
  void OnClickBack();
  // Opened from the main screen without a chapter, back leads there again.
  void OnClickBackMain();

  // The chapter of the latest diary whose chapter's last level is passed, or null.
  static Framework::Data::StoryPtr LatestUnlockedStory();

  void Start() override;

 private:
  void FillPage(const Framework::Data::StoryPtr& story);
  bool initialised_ = false;
  bool backWired_ = false;
};
