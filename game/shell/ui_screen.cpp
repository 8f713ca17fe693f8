// ui_screen.cpp: the screen table: member names and template paths
#include "game/shell/ui_screen.h"

namespace {

// Ties each screen value to its name and template path through one constant table. Info indexes
// that table by the enum's integer, while FromName and FromPath scan it and give nullopt when no
// row matches.
struct ScreenInfo {
  UIScreenEnum value;
  const char* name;
  const char* path;  // the member's description; empty = none
};

// Row order must follow the enum values: TeaUI is 8, so Info reads kScreens[8], and a swapped row
// would yield another screen's name and path.
constexpr ScreenInfo kScreens[UIScreen::kCount] = {
    {UIScreenEnum::MainUI, "MainUI", "UI/MainUI"},
    {UIScreenEnum::LevelUI, "LevelUI", "UI/LevelUI"},
    {UIScreenEnum::GameUI, "GameUI", "UI/GameUI"},
    {UIScreenEnum::ChooseLevelUI, "ChooseLevelUI", "UI/ChooseLevelUI"},
    {UIScreenEnum::DiaryUI, "DiaryUI", "UI/DiaryUI"},
    {UIScreenEnum::ResultUI, "ResultUI", "UI/ResultUI"},
    {UIScreenEnum::MoneyUI, "MoneyUI", "UI/MoneyUI"},
    {UIScreenEnum::HelpUI, "HelpUI", "UI/HelpUI"},
    {UIScreenEnum::TeaUI, "TeaUI", "UI/TeaUI"},
    {UIScreenEnum::StoryUI, "StoryUI", "UI/StoryUI"},
    {UIScreenEnum::StartUI, "StartUI", "UI/StartUI"},
    {UIScreenEnum::ShopUI, "ShopUI", "UI/ShopUI"},
    {UIScreenEnum::ProposeUI, "ProposeUI", "UI/ProposeUI"},
    {UIScreenEnum::FailUI, "FailUI", "UI/FailUI"},
};

const ScreenInfo* Info(UIScreenEnum screen) {
  int i = static_cast<int>(screen);
  // The range check keeps a value cast from an arbitrary integer from reading past the table.
  return i >= 0 && i < UIScreen::kCount ? &kScreens[i] : nullptr;
}

}  // namespace

std::string UIScreen::GetEnumData(UIScreenEnum screen) {
  const ScreenInfo* info = Info(screen);
  // An out-of-range value such as 14 comes back as the text "14", whereas GetEnumName gives an
  // empty string.
  if (!info) return std::to_string(static_cast<int>(screen));
  return *info->path ? info->path : info->name;
}

std::string UIScreen::GetEnumName(UIScreenEnum screen) {
  const ScreenInfo* info = Info(screen);
  return info ? info->name : "";
}

std::optional<UIScreenEnum> UIScreen::FromName(std::string_view name) {
  for (const ScreenInfo& s : kScreens)
    if (name == s.name) return s.value;
  return std::nullopt;
}

std::optional<UIScreenEnum> UIScreen::FromPath(std::string_view path) {
  // The whole path must match, case included: "UI/TeaUI" gives TeaUI, "Scene/Main" gives nullopt.
  for (const ScreenInfo& s : kScreens)
    if (path == s.path) return s.value;
  return std::nullopt;
}
