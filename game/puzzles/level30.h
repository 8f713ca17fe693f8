// level30.h: level 30, a stir-fry in ten steps: play each step's notes and time the wok, 60 of 100 to pass
#pragma once
#include <string>
#include <vector>

#include "engine/core/math.h"
#include "game/level/level_base.h"

namespace mv {
class Button;
class Label;
}  // namespace mv

// The wok's first press lays out step 1 and starts the ball along the timing bar; each run of
// the ball is one step: the notes are played with the two buttons, the wok is pressed once as
// the ball passes the target. A step of n notes is worth n for the notes and (10 − n) × the
// timing factor; after the tenth step 60 passes and less shows the fail panel.
class Level30 : public LevelBase {
 public:
  static constexpr int kSteps = 10;
  static constexpr float kStepPoints = 10;  // one step's worth, notes and timing together
  static constexpr float kPassScore = 60;
  static constexpr float kBallSpeed = 10;   // world units per second along the ball's x axis
  static constexpr float kBallEnd = 180;    // the run ends past +180 and restarts at −180 (parent units)
  static constexpr float kOnTarget = 30;    // a press nearer the target than this is timed right
  static constexpr int kStir = 1, kToss = 2;  // note kinds: "炒" and "颠"

  mv::Ref<mv::Button> Button01, Button02;  // play the next note as a stir, as a toss
  mv::Ref<mv::Button> OverButton;          // the wok: starts, then times; shows the step's name
  mv::Ref<mv::GameObject> groupItem;       // template of a note, kept hidden
  mv::Ref<mv::GameObject> groupTrans;      // lays the notes out in a row
  std::vector<int> currentGroup;           // kinds of the current step's notes, in order
  // The notes per step, one row per help level (0, 1, 2, then any other value); from the template.
  std::vector<std::vector<int>> groupTables;
  std::vector<int> groupNum;               // the row in use, picked when the level first runs
  std::vector<std::string> groupName;      // the ten steps' names, from the template
  int index = 0;                           // steps laid out so far
  std::vector<float> overScore;            // one entry per note hit in the current step
  std::vector<float> TotalScore;           // the score of each finished step
  mv::Ref<mv::GameObject> TimeBall, TimePoint;  // share a parent, so their local positions compare
  mv::Ref<mv::Label> ScoreText;
  mv::Ref<mv::Label> TimingText;           // says how the last timing press went
  mv::Color RightColor;                    // a note hit
  mv::Color MissColor;                     // a note spent on the wrong button
  int LevelNum = 0;                        // LevelManager's level30Num when the level first ran
  mv::Ref<mv::GameObject> resultTrans;     // the fail panel
  mv::Ref<mv::Button> vedioBtn, restartBtn;
  std::vector<mv::Ref<mv::GameObject>> ItemObjs;  // the current step's notes
  int ClickIndex = 0;                      // the next note to play
  bool isFirst = true;                     // the wok's starting press is still to come
  bool startFry = false;                   // this run still takes a timing press
  float TotalScoreNum = 0;
  bool isMove = false;                     // the ball is running
  float currentPercent = 0;                // this run's timing factor: 1, 0.5 or 0

  void ClickOverButton();
  void ClickButton01() { PlayNote(kStir); }
  void ClickButton02() { PlayNote(kToss); }
  // Scores the step just run and lays out the next; after the last, judges the game.
  void CreateGroup();
  void CreateItem(int curNum);
  void CountTotal();
  // A granted video retries with bigger steps, whose points lean on the notes more than the timing.
  void VedioOnClick();
  // Retries from the easiest-looking table: the help level goes back to 0.
  void Restart();

  // The table row for a help level: its own row for 0–2, the last row otherwise.
  static std::vector<int> RowFor(const std::vector<std::vector<int>>& tables, int levelNum);
  // The score as the label writes it: 7.5, 12.
  static std::string ScoreString(float score);

  void Start() override;
  void Update() override;

 private:
  void PlayNote(int kind);
};
