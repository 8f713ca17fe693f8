// real_name_ui.h: the one-time real-name panel of the start screen (a local identity-number check)
#pragma once
#include <string>

#include "engine/core/object.h"

namespace mv {
class Button;
class InputField;
}  // namespace mv

class RealNameMgr : public mv::Component {
 public:
  static inline const std::string REAL_NAME = "realNameKey";
  static constexpr int REAL_NAME_SHOWN = 10000;

  mv::Ref<mv::InputField> nameField;  // its content is not used
  mv::Ref<mv::InputField> cardFidld;
  mv::Ref<mv::Button> checkBtn;
  mv::Ref<mv::Button> closeBtn;

  void Start() override;
  // "验证成功" when the typed number has either valid form, "验证失败" otherwise; then hides.
  void CheckRealName();
  void OnClickClose();
};
