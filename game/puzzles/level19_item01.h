// level19_item01.h: a card of level 19: labelled "美景" or "美女" at random, tapped once
#pragma once
#include <string>

#include "engine/core/object.h"
#include "game/shell/event_manager.h"

namespace mv {
class Button;
class Image;
class Label;
}  // namespace mv

class Level19Item01 : public mv::Component {
 public:
  static constexpr int kSceneryMax = 60;  // a draw in [0, 100) up to this is scenery
  static inline const std::string kScenery = "美景";
  static inline const std::string kGirl = "美女";

  static inline Notification SuccessPoint;  // a scenery card was tapped
  static inline Notification FailPoint;     // a girl card was tapped

  mv::Ref<mv::Button> ItemButton;  // the card's own button
  mv::Ref<mv::Label> ItemText;     // the first label among the card's descendants
  // The descendant "Icon" shows the picture that matches the label, so a card reads at a glance.
  mv::Ref<mv::Image> ItemLook;
  std::string SceneryPicture;
  std::string GirlPicture;

  void Start() override;
  // Hides the card and raises the notification its label stands for.
  void OnClickImage();
};
