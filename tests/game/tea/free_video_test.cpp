// free_video_test.cpp: videos the player did not ask for drop quietly when there is no video to show
#include <functional>
#include <memory>

#include "engine/settings/settings.h"
#include "engine/ui/label.h"
#include "game/shell/event_manager.h"
#include "game/shell/ui_manager.h"
#include "game/story/propose_ui.h"
#include "game/tea/free_video.h"
#include "game/tea/talk_controller.h"
#include "game/tea/tea_manager.h"
#include "game/tea/tea_ui.h"
#include "sdk/ads/ad_sdk.h"
#include "tests/game/story/story_fixture.h"

namespace {

using Framework::Data::TalkTemplate;

class FreeVideoTest : public ScreenTest {
 public:
  // Opens a screen and runs a frame, so it has bound its buttons.
  template <class T>
  T* OpenScreen(UIScreenEnum screen) {
    auto* ui = dynamic_cast<T*>(UIManager::Instance->OpenUI(screen));
    Frame();
    return ui;
  }

 protected:
  std::string Toast() const {
    mv::GameObject* t = UIManager::Instance ? UIManager::Instance->CurrentToast() : nullptr;
    mv::Label* label = t ? t->GetComponentInChildren<mv::Label>(true) : nullptr;
    return label ? label->text : "";
  }
};

// The three places that play a video nobody waits for.
struct Trigger {
  const char* name;
  std::function<void(FreeVideoTest&)> run;
};

void UpgradeThreeToFour(FreeVideoTest&) {
  TeaManager::Instance()->SetTeaLevel(1, 3);
  TeaManager::Instance()->SetBuyTeaNum(1, 33);
  TeaManager::Instance()->UpGrade(1);
}

void ProposalStageThree(FreeVideoTest& test) {
  mv::Prefs().SetInt("ProposeUI", 1000);
  auto* ui = test.OpenScreen<ProposeUI>(UIScreenEnum::ProposeUI);
  ASSERT_NE(ui, nullptr);
  ui->roleBtn01->Click();
  ui->roleBtn02->Click();
}

// A group marked 100 plays a video on about half of its endings: end it until one is wanted.
void DialogueEndMarked100(FreeVideoTest& test) {
  mv::Prefs().SetInt("CUR_TALK_ID", 1000);  // no customer brings a group of its own
  auto* tea = test.OpenScreen<TeaUI>(UIScreenEnum::TeaUI);
  ASSERT_NE(tea, nullptr);
  auto line = std::make_shared<TalkTemplate>();
  line->id = "1";
  line->talk = "43";
  line->role = "";
  line->content = "最后一句";
  line->end = std::to_string(TalkController::AD_END);
  tea->talkCrl->InitShowTalk({line});
  int before = FreeVideo::Requests();
  for (int i = 0; i < 50 && FreeVideo::Requests() == before; ++i) EventManager::Instance()->TalkEvent.Fire();
}

const Trigger kTriggers[] = {{"tea upgrade 3 to 4", UpgradeThreeToFour},
                             {"proposal stage 3", ProposalStageThree},
                             {"dialogue end marked 100", DialogueEndMarked100}};


TEST_F(FreeVideoTest, WithoutAVideoServiceNothingIsShownOrSaid) {
  for (const Trigger& t : kTriggers) {
    TearDown();
    SetUp();
    TeaManager::ResetInstance();
    // A stored player id signs in without starting the video service.
    ASSERT_NE(Launch(), nullptr);
    int before = FreeVideo::Requests();
    t.run(*this);
    Frame();
    EXPECT_GT(FreeVideo::Requests(), before) << t.name << ": the video was wanted";
    EXPECT_EQ(Toast(), "") << t.name;
    EXPECT_FALSE(sdk::ads::AdSdk::Default().Screen().showing) << t.name;
  }
}

TEST_F(FreeVideoTest, WithAVideoServiceTheVideoPlays) {
  for (const Trigger& t : kTriggers) {
    TearDown();
    SetUp();
    TeaManager::ResetInstance();
    ASSERT_NE(LaunchWithUI(), nullptr);
    Frames(3);
    t.run(*this);
    Frame();
    EXPECT_TRUE(sdk::ads::AdSdk::Default().Screen().showing) << t.name;
    EXPECT_EQ(Toast(), "") << t.name;
  }
}

}  // namespace
