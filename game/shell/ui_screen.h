// ui_screen.h: the fourteen screens of the game and the template path of each
#pragma once
#include <optional>
#include <string>
#include <string_view>

enum class UIScreenEnum : int {
  MainUI = 0,
  LevelUI = 1,
  GameUI = 2,
  ChooseLevelUI = 3,
  DiaryUI = 4,
  ResultUI = 5,
  MoneyUI = 6,
  HelpUI = 7,
  TeaUI = 8,
  StoryUI = 9,
  StartUI = 10,
  ShopUI = 11,
  ProposeUI = 12,
  FailUI = 13,
};

class UIScreen {
 public:
  static constexpr int kCount = 14;
  // The member's template path ("UI/MainUI"); a member without one yields its own name.
  static std::string GetEnumData(UIScreenEnum screen);
  // The member's own name ("MainUI"); empty for a value outside the enumeration.
  static std::string GetEnumName(UIScreenEnum screen);
  // The member called `name`, for scripts and tools.
  static std::optional<UIScreenEnum> FromName(std::string_view name);
  // The member whose template is at `path`.
  static std::optional<UIScreenEnum> FromPath(std::string_view path);
};
