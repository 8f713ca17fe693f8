// ui_manager.h: the screen manager: one screen at a time, the aspect fit and the toast
#pragma once
#include <array>
#include <map>
#include <string>

#include "engine/core/object.h"
#include "game/shell/ui_base.h"

namespace mv {
class Coroutine;
}  // namespace mv

namespace mv {
class Button;
class Label;
}  // namespace mv

class UIManager : public mv::Component {
 public:
  // The screen manager of the game's scene, from the moment the scene is built (null only
  // while there is no game scene). It shows nothing until start-up calls ShowFirstScreen.
  static inline UIManager* Instance = nullptr;
  // The same manager, for screens, levels and their parts: they exist only inside the game
  // scene, which builds it before them, so they never meet its absence (checked).
  static UIManager& Screens();

  // Set by the scene.
  mv::Ref<mv::GameObject> ContentObj;   // display root up to 9:16
  mv::Ref<mv::GameObject> ContentObj1;  // display root for wider displays, scaled at start-up
  mv::Ref<mv::GameObject> ErrorObj;     // the toast template, a label somewhere beneath it

  UIScreenEnum CurrentUI = UIScreenEnum::MainUI;
  std::map<UIScreenEnum, mv::Ref<UIBase>> UIList;
  mv::Ref<mv::GameObject> curRoot;
  float screenHeight = 0;
  float screenWidth = 0;
  bool isShow = false;
  // A screen that has just opened takes no press for this long (real seconds): the second tap
  // of a double tap belongs to the screen it was aimed at, not to the one the first tap opened.
  static constexpr float SCREEN_SETTLE_SECONDS = 0.25f;
  // Told on whatever screen is open, in the frame after a save fails (or when a screen opens),
  // once until saving works again: the saved game cannot be written (a read-only folder, a
  // full disk), or it waits for the file to be free and will be saved by itself.
  static constexpr const char* NOT_SAVING_TEXT = "存档无法写入：这次的进度退出后不会保留";
  static constexpr const char* SAVE_DELAYED_TEXT = "存档暂时被占用：稍后自动保存";
  std::array<std::string, 4> errorStr{"加油，你行的。", "搞错了，再来。", "再想想。", "搞错了哦。"};

  // Closes every open screen and opens a fresh copy of `uiScreen` under the display root.
  // Null (logged) when the template is missing or has no screen component.
  UIBase* OpenUI(UIScreenEnum uiScreen);
  void CloseAllUI();
  // Destroys `uiScreen` if it is open, without its CloseUI.
  void CloseUI(UIScreenEnum uiScreen);
  // Shows the toast for one second; the empty text picks a stock text. Dropped while one shows.
  void ShowError(const std::string& erStr);

  void Awake() override;
  // Fits the display and opens the start screen: the last step of start-up (game/start_up.cpp),
  // once the player is signed in. Before it, no screen opens, nothing is fitted and toasts are
  // dropped.
  void ShowFirstScreen();
  bool ShowsScreens() const { return showing_; }
  // Refits when the display changes size (a window resized or turned).
  void Update() override;
  void OnDestroy() override;

  // The toast on screen, or null.
  mv::GameObject* CurrentToast() const { return toast_.get(); }

 private:
  bool showing_ = false;
  // Picks and scales the display root for the display's size and moves the open screens onto
  // it; the same rule at start-up and on every change of size.
  void FitDisplay();
  mv::Coroutine ErrorDes(mv::Ref<mv::GameObject> toast);
  // What the player has last been told about saving.
  enum class SaveNotice { None, Delayed, NotSaving };
  void TellSaveTrouble();
  mv::Ref<mv::GameObject> toast_;
  SaveNotice toldSave_ = SaveNotice::None;
};
