// level32_item.h: one digit key of level 32's lock; its object's name is the digit it enters
#pragma once
#include "engine/core/object.h"

namespace mv {
class Button;
class Label;
}  // namespace mv
class Level32;

class Level32Item : public mv::Component {
 public:
  mv::Ref<mv::Button> ItemButton;  // the button on the key's own object
  mv::Ref<mv::Label> ItemText;     // the key's caption, which shows the digit
  mv::Ref<Level32> level32;

  // Enters the key's digit into the lock.
  void ItemNum();
  void Start() override;
};
