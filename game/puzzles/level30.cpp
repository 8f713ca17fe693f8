// level30.cpp: level 30, the stir-fry: the ball's runs, the notes of each step, scoring and the retry panel
#include "game/puzzles/level30.h"

#include <charconv>
#include <numeric>

#include "engine/core/clone.h"
#include "engine/core/log.h"
#include "engine/core/random.h"
#include "engine/core/registration.h"
#include "engine/core/time.h"
#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/label.h"
#include "game/level/level_manager.h"
#include "game/platform/video_ad_manager.h"

// The ball drives the game: the first wok press calls CreateGroup, Update moves the ball, and the
// end of each run calls CreateGroup again to lay out the next step and score the one just run.
// During a run PlayNote collects hits in overScore and one wok press sets currentPercent.
// CountTotal judges the sum after the tenth run. Both retries change level30Num in LevelManager,
// from which Start picks the row of note counts.
MV_COMPONENT(Level30, LevelBase) {
  MV_CLICK(Button01, ClickButton01);
  MV_CLICK(Button02, ClickButton02);
  MV_CLICK(OverButton, ClickOverButton);
  MV_CLICK(vedioBtn, VedioOnClick);
  MV_CLICK(restartBtn, Restart);
  MV_FIELD(groupItem);
  MV_FIELD(groupTrans);
  MV_FIELD(groupTables);
  MV_FIELD(groupName);
  MV_FIELD(TimeBall);
  MV_FIELD(TimePoint);
  MV_FIELD(ScoreText);
  MV_FIELD(TimingText);
  MV_FIELD(RightColor);
  MV_FIELD(MissColor);
  MV_FIELD(resultTrans);
  MV_METHOD(ClickOverButton);
  MV_METHOD(ClickButton01);
  MV_METHOD(ClickButton02);
  MV_METHOD(VedioOnClick);
  MV_METHOD(Restart);
}

namespace {
const char* const kScoreLabel = "炒菜得分：";
}  // namespace

std::vector<int> Level30::RowFor(const std::vector<std::vector<int>>& tables, int levelNum) {
  if (tables.empty()) return {};
  int last = static_cast<int>(tables.size()) - 1;
  // With four rows, last is 3: levels 0 to 2 take their own row, while 3, 7 or -1 take row 3.
  return tables[levelNum >= 0 && levelNum < last ? levelNum : last];
}

std::string Level30::ScoreString(float score) {
  char text[32];
  // to_chars writes no terminator, so the string is cut at the returned end.
  auto end = std::to_chars(text, text + sizeof text, score).ptr;
  return std::string(text, end);
}

void Level30::Start() {
  if (ScoreText) ScoreText->SetText(std::string(kScoreLabel) + "0");
  if (resultTrans) resultTrans->SetActive(false);
  LevelNum = LevelManager::Instance()->level30Num;
  groupNum = RowFor(groupTables, LevelNum);
  // A short table would leave steps without notes or names; fill them rather than read past.
  if (groupNum.size() != kSteps || groupName.size() != kSteps)
    mv::LogError("Level30: the template needs ten steps in every table row and ten names");
  groupNum.resize(kSteps, 0);
  groupName.resize(kSteps);
}

void Level30::ClickOverButton() {
  // The starting press returns here, so it is not also judged as a timing press for the run it
  // starts.
  if (isFirst) {
    CreateGroup();
    isFirst = false;
    return;
  }
  if (!startFry || !TimeBall || !TimePoint) return;
  bool onTarget = mv::Distance(TimeBall->localPosition(), TimePoint->localPosition()) < kOnTarget;
  currentPercent = onTarget ? 1.0f : 0.5f;
  // One press per run: later ones stop at the check above until CreateGroup sets startFry again.
  startFry = false;
  if (TimingText) TimingText->SetText(onTarget ? "火候正好！" : "火候偏了");
}

void Level30::CreateGroup() {
  // A call while the ball runs is refused, so Update has to clear isMove before it calls here.
  if (isMove) return;
  isMove = startFry = true;
  if (TimeBall) TimeBall->SetActive(true);
  // After the tenth run index is 10: the ball stops, no notes are laid out, and only the scoring
  // below remains.
  if (index == kSteps) {
    isMove = startFry = false;
    if (TimeBall) TimeBall->SetActive(false);
  }
  if (index < kSteps) {
    for (auto& note : ItemObjs)
      if (note) mv::GameObject::Destroy(note.get());
    ClickIndex = 0;
    ItemObjs.clear();
    currentGroup.clear();
    for (int i = 0; i < groupNum[index]; ++i) {
      int kind = mv::Random::Range(kStir, kToss + 1);
      currentGroup.push_back(kind);
      CreateItem(kind);
    }
    if (OverButton)
      if (auto* name = OverButton->gameObject()->GetComponentInChildren<mv::Label>(true)) name->SetText(groupName[index]);
    if (TimingText) TimingText->SetText("");
  }
  if (index > 0 && index <= kSteps) {
    float notes = static_cast<float>(groupNum[index - 1]);
    // index already points at the new step, so the finished one is index - 1. With 4 notes, 3 of
    // them hit, an on-target press gives 1 × (10 − 4) + 3 = 9, an off-target press 0.5 × 6 + 3 =
    // 6, and no press 3.
    TotalScore.push_back(currentPercent * (kStepPoints - notes) + static_cast<float>(overScore.size()));
    CountTotal();
    overScore.clear();
  }
  ++index;
}

void Level30::CreateItem(int curNum) {
  if (!groupItem || !groupTrans) return;
  mv::GameObject* note = mv::Instantiate(groupItem.get(), groupTrans.get());
  note->SetLocalScale({1, 1, 1});
  note->SetLocalPosition({0, 0, 0});
  note->SetActive(true);
  if (auto* label = note->GetComponentInChildren<mv::Label>(true)) label->SetText(curNum == kStir ? "炒" : "颠");
  ItemObjs.push_back(note);
}

void Level30::CountTotal() {
  TotalScoreNum = std::accumulate(TotalScore.begin(), TotalScore.end(), 0.0f);
  if (ScoreText) ScoreText->SetText(kScoreLabel + ScoreString(TotalScoreNum));
  // CreateGroup raises index only after this call, so 10 here means the tenth score has just been
  // added.
  if (index != kSteps) return;
  if (TotalScoreNum >= kPassScore) PassLevel();
  else if (resultTrans) resultTrans->SetActive(true);
}

void Level30::PlayNote(int kind) {
  if (ClickIndex >= static_cast<int>(currentGroup.size())) return;
  bool hit = currentGroup[ClickIndex] == kind;
  if (hit) overScore.push_back(1);
  // Without a note template there are kinds but no objects; the hit still counts and only the
  // colouring is skipped.
  mv::GameObject* note = ClickIndex < static_cast<int>(ItemObjs.size()) ? ItemObjs[ClickIndex].get() : nullptr;
  if (auto* image = note ? note->GetComponent<mv::Image>() : nullptr) image->SetColor(hit ? RightColor : MissColor);
  // A miss moves on too, so a wrong button spends the note.
  ++ClickIndex;
}

void Level30::Update() {
  if (!isMove || !TimeBall) return;
  TimeBall->Translate({kBallSpeed * mv::Time::deltaTime, 0, 0});
  mv::Vec3 at = TimeBall->localPosition();
  if (at.x <= kBallEnd) return;
  TimeBall->SetLocalPosition({-kBallEnd, at.y, at.z});
  TimeBall->SetActive(false);
  isMove = false;
  CreateGroup();
  // Reset only after CreateGroup has scored the run with it; done earlier, the timing points would
  // be lost. A run without a press then keeps 0.
  currentPercent = 0;
}

void Level30::VedioOnClick() {
  mv::Ref<Level30> self(this);
  VideoAdManager::Instance()->PlayRewardVideoAd([self](bool watched) {
    // Only a granted video helps, and only the level that asked for it.
    if (!watched || !self) return;
    // Raised before the restart, because Start reads it to choose the row. Past the last row,
    // further videos choose that same row.
    LevelManager::Instance()->level30Num += 1;
    self->RestLevel();
  });
}

void Level30::Restart() {
  LevelManager::Instance()->level30Num = 0;
  RestLevel();
}
