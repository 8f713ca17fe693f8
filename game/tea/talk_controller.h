// talk_controller.h: the dialogue panel: 小星 on the left, a customer on the right, a line a tap
#pragma once
#include <optional>
#include <vector>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/data_table.h"

class TalkController : public mv::Component {
 public:
  // The `end` value of a group whose end may play a rewarded video.
  static constexpr int AD_END = 100;
  static inline const char* LEFT_NAME = "小星";

  mv::Ref<mv::GameObject> LeftRoot, RightRoot;
  mv::Ref<mv::Button> BackBtn;  // shown exactly while a dialogue runs
  mv::Ref<mv::Image> LeftIcon, RightIcon;
  mv::Ref<mv::Label> LeftName, RightName, LeftContent, RightContent;

  int index = 0;
  std::optional<std::vector<Framework::Data::TalkPtr>> talks;  // none until a group is handed over
  int adIndex = 0;
  int curTalkType = 0;

  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

  // Takes the group unless a dialogue is running; an empty group is no group.
  void InitShowTalk(std::vector<Framework::Data::TalkPtr> group);
  void ShowTalk();
  void ShowLeftTalk(const Framework::Data::TalkTemplate& talk);
  void ShowRightTalk(const Framework::Data::TalkTemplate& talk);
  void OnClickBack();

  bool IsRunning() const;
};
