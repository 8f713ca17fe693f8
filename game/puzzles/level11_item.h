// level11_item.h: one car of level 11; the one named "Taxicar" passes the level when tapped
#pragma once
#include "engine/core/object.h"
#include "game/shell/event_manager.h"

namespace mv {
class Button;
}

class Level11Item : public mv::Component {
 public:
  // Class-wide: the level shown subscribes to it; a tapped taxi fires it.
  static Notification PassLevel;

  mv::Ref<mv::Button> ItemButton;  // the button on the car's own object

  // The exact name decides: "taxicar" is just another car.
  void ItemClick();

  void Start() override;
};
