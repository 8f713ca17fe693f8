// tea_item.h: one entry of the tea list: the current recipe of one tea type and its upgrade
#pragma once
#include <string>

#include "engine/anim/animator.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/shell/data_table.h"

class TeaItem : public mv::Component {
 public:
  mv::Ref<mv::Image> iconImage;
  mv::Ref<mv::Label> levelText, nameText, costText, priceText;
  mv::Ref<mv::Button> gradButton;
  mv::Ref<mv::GameObject> expBack;
  mv::Ref<mv::Image> expBar;
  mv::Ref<mv::Label> maxGradeText;  // "满级", in the progress bar's place at the top grade
  mv::Ref<mv::GameObject> mask;
  mv::Ref<mv::GameObject> lockObj;  // the layout's own; the list leaves it alone
  mv::Ref<mv::Animator> Anim;

  Framework::Data::TeaPtr curTeat;

  void Start() override;
  void InitItem(Framework::Data::TeaPtr tea);
  void OnClickGrade();
};
