// level29.h: level 29, plain congee: drag exactly the rice and the water into the cooker, then switch it on
#pragma once
#include <vector>

#include "engine/core/object.h"
#include "game/level/level_base.h"

namespace mv {
class Button;
class Coroutine;
struct CoroutineId;
}  // namespace mv

class Level29 : public LevelBase {
 public:
  static constexpr float kIntoCooker = 60;  // anchored units between an ingredient and the cooker
  static constexpr float kLightSeconds = 1;  // the light shows this long before the pass

  // Ingredients 1–4; 2 and 3 are the right two. They share the cooker's parent.
  mv::Ref<mv::GameObject> itemO1, item02, item03, item04;
  mv::Ref<mv::GameObject> dfbTrans;  // the rice cooker
  mv::Ref<mv::Button> dfbBtn;        // its switch
  mv::Ref<mv::GameObject> dfbLight;  // hidden until the cooker starts
  std::vector<int> items;            // numbers of the ingredients put in, in order
  bool cooking = false;              // switched on with the right two: later presses do nothing

  // Bound by the template to dragging each ingredient: follow the pointer, and drop in for good
  // once close to the cooker.
  void MoveItemO1() { MoveItem(itemO1.get(), 1); }
  void MoveItemO2() { MoveItem(item02.get(), 2); }
  void MoveItemO3() { MoveItem(item03.get(), 3); }
  void MoveItemO4() { MoveItem(item04.get(), 4); }
  // Starts the cooker when it holds 2 and 3 and nothing else; otherwise only logs what it found.
  // Once it cooks, the switch does nothing: a second press would pass the level twice.
  void CheckDfb();

  void Awake() override;

 private:
  void MoveItem(mv::GameObject* item, int number);
  // The light, shown for kLightSeconds before the pass.
  mv::Coroutine StartPass();
};
