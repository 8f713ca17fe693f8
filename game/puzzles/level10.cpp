// level10.cpp: level 10, the film and its question
#include "game/puzzles/level10.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/input_field.h"
#include "engine/ui/label.h"

// A coroutine writes the subtitle lines one after another, then shows the question and the end
// status. Start and a replay share it through film_, while the typed answer is judged separately,
// at any time.
MV_COMPONENT(Level10, LevelBase) {
  MV_FIELD(FilmText);
  MV_FIELD(PlayText);
  MV_FIELD(TitleObj);
  MV_FIELD(inputField);
  MV_CLICK(okButton, OnPassLevel);
  MV_FIELD(FilmContent);
  MV_METHOD(OnPassLevel);
  MV_METHOD(PlayFilm);
}

void Level10::Start() {
  if (TitleObj) TitleObj->SetActive(false);
  // Saved before the film starts, since its end overwrites the label and a replay needs the first
  // text again.
  if (PlayText) playingText_ = PlayText->text;
  film_ = mv::StartCoroutine(this, StartContent());
}

mv::Coroutine Level10::StartContent() {
  if (PlayText) PlayText->SetText(playingText_);
  for (const std::string& line : FilmContent) {
    if (FilmText) FilmText->SetText(line);
    co_await mv::WaitForSeconds{kLineSeconds};
  }
  if (TitleObj) TitleObj->SetActive(true);
  if (PlayText) PlayText->SetText("放映结束。");
}

void Level10::PlayFilm() {
  // Two runs at once would write their lines in turn over each other.
  mv::StopCoroutine(film_);
  film_ = mv::StartCoroutine(this, StartContent());
}

void Level10::OnPassLevel() {
  const std::string answer = inputField ? inputField->text : "";
  // Both entries are needed: "你最漂亮" does not contain "你漂亮".
  for (const char* right : kAnswers)
    if (answer.find(right) != std::string::npos) return PassLevel();
  Error("");
}
