// propose_ui.h: the propose screen: the cover until the proposal is bought, then three stages
#pragma once
#include <string>

#include "engine/ui/button.h"
#include "game/shell/ui_base.h"

class ProposeUI : public UIBase {
 public:
  static constexpr int PRICE = 100000;
  // What must stay in the till after a purchase (the cost of making teas).
  static constexpr int RESERVE = 1000;
  static constexpr int BOUGHT = 1000;
  static inline const std::string PROPOSE_KEY = "ProposeUI";
  static inline const char* POOR_TEXT = "暂时买不起，需要预留制作成本哦！";
  static inline const char* STAY_TEXT = "咱还是个解谜游戏哦！";

  mv::Ref<mv::Button> shopBtn;  // back to the tea shop, once the third stage is reached
  mv::Ref<mv::Button> buyBtn;
  mv::Ref<mv::GameObject> keepOutObj;
  mv::Ref<mv::GameObject> Role01, Role02, Role03;
  mv::Ref<mv::Button> roleBtn01, roleBtn02;
  // On the cover: back to the tea shop while the proposal is not bought, so nobody is stuck here.
  mv::Ref<mv::Button> coverBackBtn;

  bool isLock = false;

  void Start() override;
  void OnClickBack();
  void OnClickBuy();
  void OnClickRole01();
  void OnClickRole02();
  void OnClickCoverBack();

 private:
  void ShowStage(int stage);
};
