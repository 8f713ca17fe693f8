// level15.cpp: level 15, fly home: the street scrolls, the figure flies, "home" passes
#include "game/puzzles/level15.h"

#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "game/puzzles/crash_panel.h"
#include "game/puzzles/level15_item.h"

// Wires a run of the flying level to its crash card. StartLevelGame sets IsStart, the flag that
// both the street scroll in Update and the figure's own motion wait for. The figure reports its
// overlaps as notifications: success passes the level, either failure leads to ShowVedio, which
// clears the flag and hands over to the crash card.
MV_COMPONENT(Level15, LevelBase) {
  MV_FIELD(streetObj);
  MV_CLICK(StartLevel, StartLevelGame);
  MV_FIELD(crashPanel);
  MV_FIELD(levelItem);
  MV_FIELD(startObj);
  MV_METHOD(StartLevelGame);
  MV_METHOD(ShowVedio);
}

void Level15::Start() {
  if (crashPanel) crashPanel->gameObject()->SetActive(false);
  if (StartLevel) StartLevel->gameObject()->SetActive(true);
}

void Level15::OnEnable() {
  if (levelItem) {
    levelItem->Success.Subscribe(this, [this] { PassLevel(); });
    levelItem->Fail01.Subscribe(this, [this] { Fail01(); });
    levelItem->Fail02.Subscribe(this, [this] { Fail02(); });
  }
  if (crashPanel) {
    crashPanel->TimeUp.Subscribe(this, [this] { RestLevel(); });
    // Both outcomes of the video need their own subscription, as each leads to VideoPass.
    crashPanel->VideoWatched.Subscribe(this, [this] { VideoPass(); });
    crashPanel->VideoFailed.Subscribe(this, [this] { VideoPass(); });
  }
}

void Level15::OnDisable() {
  if (levelItem) {
    levelItem->Success.Unsubscribe(this);
    levelItem->Fail01.Unsubscribe(this);
    levelItem->Fail02.Unsubscribe(this);
  }
  if (crashPanel) {
    crashPanel->TimeUp.Unsubscribe(this);
    crashPanel->VideoWatched.Unsubscribe(this);
    crashPanel->VideoFailed.Unsubscribe(this);
  }
}

void Level15::StartLevelGame() {
  IsStart = true;
  if (startObj) startObj->SetActive(false);
}

void Level15::ShowVedio() {
  // With the button hidden, a click on it cannot set IsStart again while the card counts down.
  if (StartLevel) StartLevel->gameObject()->SetActive(false);
  if (startObj) startObj->SetActive(true);
  IsStart = false;
  if (crashPanel) crashPanel->Show();
}

void Level15::Update() {
  // Scaling by deltaTime keeps the speed independent of frame rate: a 0.02 s frame moves the
  // street 0.12 units left.
  if (IsStart && streetObj) streetObj->Translate({-kStreetSpeed * mv::Time::deltaTime, 0, 0});
}
