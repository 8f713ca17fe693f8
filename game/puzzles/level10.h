// level10.h: level 10, a short film in subtitles whose closing question the player answers by typing
#pragma once
#include <string>
#include <vector>

#include "engine/time/coroutine.h"
#include "game/level/level_base.h"

namespace mv {
class Button;
class InputField;
class Label;
}  // namespace mv

class Level10 : public LevelBase {
 public:
  static constexpr double kLineSeconds = 2;  // each subtitle line stays this long
  // An answer passes when it holds one of these anywhere.
  static constexpr const char* kAnswers[] = {"你漂亮", "你最漂亮"};

  mv::Ref<mv::Label> FilmText;   // the subtitle line
  mv::Ref<mv::Label> PlayText;   // the film's status; "放映结束。" once it has ended
  mv::Ref<mv::GameObject> TitleObj;  // the closing question; hidden until the film ends
  mv::Ref<mv::InputField> inputField;
  mv::Ref<mv::Button> okButton;
  std::vector<std::string> FilmContent;  // the subtitle lines, from the template

  // Judges the typed answer; it may come before the film ends, and a wrong one stays typed.
  void OnPassLevel();
  // Plays the film again from its first line; a run under way stops first.
  void PlayFilm();
  void Start() override;

 private:
  mv::Coroutine StartContent();
  mv::CoroutineId film_;
  std::string playingText_;  // the status label's own text, shown while the film runs
};
