// level59.cpp: level 59, light the star: a small star dropped on the dark one lights it, and the lit star passes
#include "game/puzzles/level59.h"

#include "engine/core/registration.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "game/level/level_manager.h"
#include "game/level/level_tools.h"

MV_COMPONENT(Level59, LevelBase) {
  MV_FIELD(moveTrans01);
  MV_FIELD(moveTrans02);
  MV_FIELD(moveTrans03);
  MV_FIELD(moveTrans04);
  MV_FIELD(moveTrans05);
  MV_FIELD(point);
  MV_METHOD(MoveTrans01);
  MV_METHOD(MoveTrans02);
  MV_METHOD(MoveTrans03);
  MV_METHOD(MoveTrans04);
  MV_METHOD(MoveTrans05);
  MV_METHOD(CheckPoint);
  MV_METHOD(OnClickErrorBtn);
  MV_METHOD(OnClickSureBtn);
}

namespace {
mv::Button* ButtonOn(const mv::Ref<mv::GameObject>& obj) { return obj ? obj->GetComponent<mv::Button>() : nullptr; }
}  // namespace

void Level59::Start() {
  for (const auto* star : {&moveTrans01, &moveTrans02, &moveTrans03, &moveTrans04, &moveTrans05})
    if (mv::Button* button = ButtonOn(*star)) button->AddListener(this, &Level59::OnClickErrorBtn);
  if (mv::Button* button = ButtonOn(point)) button->AddListener(this, &Level59::OnClickSureBtn);
}

void Level59::MoveStar(const mv::Ref<mv::GameObject>& star) {
  if (!star) return;
  LevelManager::Instance()->GetLevelTools()->MoveImage(star.get());
  ++index;
  CheckPoint(star.get());
}

void Level59::CheckPoint(mv::GameObject* moveTrans) {
  if (!moveTrans || !point) return;
  if (mv::Distance(moveTrans->localPosition().xy(), point->localPosition().xy()) >= kLightWithin) return;
  moveTrans->SetActive(false);
  if (auto* image = point->GetComponent<mv::Image>()) image->SetColor(mv::Color{1, 1, 1, 1});
  isLightStar = true;
}

void Level59::OnClickErrorBtn() {
  // A drag ends in a click on the star it moved: two or more drag events mark it as a drag.
  if (index < 2) {
    Error("");
    return;
  }
  index = 0;
}

void Level59::OnClickSureBtn() {
  if (isLightStar) PassLevel();
}
