// level33.cpp: level 33, judging the typed code word
#include "game/puzzles/level33.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"

MV_COMPONENT(Level33, LevelBase) {
  MV_CLICK(Button_Answer, OnClick_Answer);
  MV_FIELD(Input_Text);
  MV_METHOD(OnClick_Answer);
}

namespace {
bool IsAnswer(const std::string& text) {
  // ASCII folding only: the bytes of Chinese characters never fold onto Latin letters.
  auto fold = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; };
  return std::equal(text.begin(), text.end(), Level33::kAnswer, Level33::kAnswer + std::strlen(Level33::kAnswer),
                    [&](char a, char b) { return fold(a) == b; });
}
}  // namespace

void Level33::OnClick_Answer() {
  if (Input_Text && IsAnswer(Input_Text->text)) PassLevel();
}
